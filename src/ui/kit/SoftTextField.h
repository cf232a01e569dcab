#pragma once

#include "ui/kit/SoftField.h"

// A soft field for plain text.
class SoftTextField : public SoftField
{
    Q_OBJECT

public:
    SoftTextField(const QString &title, const QString &systemImage, QWidget *parent = nullptr);
};
