/*
 * Builds a soft field with masking off, by passing false as the base's secure flag.
 */
#include "ui/kit/SoftTextField.h"

SoftTextField::SoftTextField(const QString &title, const QString &systemImage, QWidget *parent)
    : SoftField(title, systemImage, false, parent)
{
}
