#pragma once

#include <QWidget>

// The brand icon beside the product name and the line "Time tracking".
class BrandWordmark : public QWidget
{
    Q_OBJECT

public:
    explicit BrandWordmark(QWidget *parent = nullptr);
};
