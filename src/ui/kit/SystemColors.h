#pragma once

#include <QColor>
#include <QPalette>

// The desktop's named dynamic colours, read from the widget's palette so they
// follow a light or dark theme the way the named colours follow the appearance.
class SystemColors
{
public:
    SystemColors() = delete;

    // Dark when the window colour is darker than mid grey.
    static bool isDark(const QPalette &palette);

    static QColor controlColor(const QPalette &palette);
    static QColor controlBackgroundColor(const QPalette &palette);
    static QColor windowBackgroundColor(const QPalette &palette);
    static QColor separatorColor(const QPalette &palette);
    static QColor gridColor(const QPalette &palette);

    // The hierarchical foreground styles: the label colour at falling strengths.
    static QColor primaryLabel(const QPalette &palette);
    static QColor secondaryLabel(const QPalette &palette);
    static QColor quaternaryLabel(const QPalette &palette);

    // The translucent background that stands in for the regular material.
    static QColor regularMaterial(const QPalette &palette);
};
