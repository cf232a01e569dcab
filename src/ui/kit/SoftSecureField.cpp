/*
 * Builds a soft field with masking on, by passing true as the base's secure flag.
 */
#include "ui/kit/SoftSecureField.h"

SoftSecureField::SoftSecureField(const QString &title, const QString &systemImage, QWidget *parent)
    : SoftField(title, systemImage, true, parent)
{
}
