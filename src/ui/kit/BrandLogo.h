#pragma once

#include "ui/kit/BrandRasterImage.h"

// The brand logo with corners of radius 8 at every size.
class BrandLogo : public BrandRasterImage
{
    Q_OBJECT

public:
    explicit BrandLogo(qreal size = 36, QWidget *parent = nullptr);

protected:
    qreal clipRadius() const override { return 8; }
};
