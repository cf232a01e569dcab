/*
 * Derives each named colour from a single palette role. Some colours lower the alpha of the window
 * text or window colour, so every result follows whichever palette the caller passes.
 */
#include "ui/kit/SystemColors.h"

namespace {

QColor withAlpha(QColor colour, qreal alpha)
{
    // Replaces only the alpha and keeps the RGB; alpha is a fraction from 0 to 1.
    colour.setAlphaF(static_cast<float>(alpha));
    return colour;
}

}

bool SystemColors::isDark(const QPalette &palette)
{
    // Lightness runs from 0 to 255, so 128 is mid grey. For example, a #303030 window has
    // lightness 48 and counts as dark.
    return palette.color(QPalette::Window).lightness() < 128;
}

QColor SystemColors::controlColor(const QPalette &palette)
{
    return palette.color(QPalette::Button);
}

QColor SystemColors::controlBackgroundColor(const QPalette &palette)
{
    return palette.color(QPalette::Base);
}

QColor SystemColors::windowBackgroundColor(const QPalette &palette)
{
    return palette.color(QPalette::Window);
}

QColor SystemColors::separatorColor(const QPalette &palette)
{
    // On dark windows the separator takes 25% of the text colour; on light ones it takes 10%.
    return withAlpha(palette.color(QPalette::WindowText), isDark(palette) ? 0.25 : 0.1);
}

QColor SystemColors::gridColor(const QPalette &palette)
{
    return palette.color(QPalette::Mid);
}

QColor SystemColors::primaryLabel(const QPalette &palette)
{
    return withAlpha(palette.color(QPalette::WindowText), 0.85);
}

QColor SystemColors::secondaryLabel(const QPalette &palette)
{
    return withAlpha(palette.color(QPalette::WindowText), 0.5);
}

QColor SystemColors::quaternaryLabel(const QPalette &palette)
{
    return withAlpha(palette.color(QPalette::WindowText), 0.1);
}

QColor SystemColors::regularMaterial(const QPalette &palette)
{
    return withAlpha(palette.color(QPalette::Window), 0.85);
}
