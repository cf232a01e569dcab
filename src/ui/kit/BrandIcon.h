#pragma once

#include "ui/kit/BrandRasterImage.h"

#include <QPixmap>

// The brand logo as an app icon: corners of a fifth of its side.
class BrandIcon : public BrandRasterImage
{
    Q_OBJECT

public:
    explicit BrandIcon(qreal size = 36, QWidget *parent = nullptr);

    // The same drawing as a pixmap, for window and menu icons.
    static QPixmap pixmap(qreal size, qreal devicePixelRatio = 1.0);

protected:
    qreal clipRadius() const override { return side() * 0.2; }
};
