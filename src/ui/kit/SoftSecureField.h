#pragma once

#include "ui/kit/SoftField.h"

// A soft field whose characters are masked, for passwords.
class SoftSecureField : public SoftField
{
    Q_OBJECT

public:
    SoftSecureField(const QString &title, const QString &systemImage, QWidget *parent = nullptr);
};
