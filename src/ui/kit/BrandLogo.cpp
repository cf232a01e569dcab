/*
 * Shows the "logo" image as a BrandRasterImage with a fixed clip radius.
 */
#include "ui/kit/BrandLogo.h"

BrandLogo::BrandLogo(qreal size, QWidget *parent)
    : BrandRasterImage(QStringLiteral("logo"), size, parent)
{
}
