/*
 * Checks FittingTextLabel, which draws its text smaller, down to a minimum scale factor, to fit
 * its width, and cuts the end once even that is too wide. Each case sizes the label to a share of
 * the text's natural width in the Callout font and reads back the drawn pixel size and text.
 */
#include "ui/views/FittingTextLabel.h"

#include "ui/kit/KitFont.h"

#include <QAccessible>
#include <QFontMetricsF>

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(FittingTextLabelTest, ShrinksDownToItsLeastScaleBeforeCuttingTheEnd)
{
    const QFont font = KitFont::style(KitFont::TextStyle::Callout);
    const QString text = QStringLiteral("123h 45m");
    const qreal natural = QFontMetricsF(font).horizontalAdvance(text);
    const qreal size = font.pixelSize();
    // At 0.93 of the width the text fits at a scale between 0.85 and 1, so it shrinks but stays
    // whole. At 0.5 even 85 percent is too wide, so it shrinks to that floor and is cut.
    const struct {
        qreal widthShare;
        qreal minimumScale;
        bool shrinks;
        bool cut;
    } cases[] = {
        {1.2, 0.85, false, false}, // room enough: as it is
        {0.93, 0.85, true, false}, // a little short: smaller, still whole
        {0.5, 0.85, true, true},   // far too short: 85 percent, then cut
        {0.5, 1.0, false, true},   // a name does not shrink, it is cut
    };
    for (const auto &c : cases) {
        FittingTextLabel label(text, font, QColor(), Qt::AlignTrailing);
        label.resize(int(std::ceil(natural * c.widthShare)), label.sizeHint().height());
        label.setMinimumScaleFactor(c.minimumScale);
        EXPECT_EQ(label.drawnPixelSize() < size, c.shrinks) << c.widthShare;
        // The 0.001 slack absorbs floating-point rounding of size times scale.
        EXPECT_GE(label.drawnPixelSize(), size * c.minimumScale - 0.001) << c.widthShare;
        EXPECT_EQ(label.drawnText() != text, c.cut) << c.widthShare;
        // Text is either drawn whole or cut and ended with the one marker character checked here.
        EXPECT_TRUE(label.drawnText() == text || label.drawnText().endsWith(QChar(0x2026))) << c.widthShare;
    }
}

// Markup in the text is not interpreted: the label uses plain-text format and reports the raw
// string as its static-text name.
TEST(FittingTextLabelTest, AssistiveToolsReadItAsAPlainLabel)
{
    FittingTextLabel label(QStringLiteral("<b>1h 0m</b>"), KitFont::style(KitFont::TextStyle::Callout), QColor(),
                           Qt::AlignLeading);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(&label);
    EXPECT_EQ(accessible->role(), QAccessible::StaticText);
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("<b>1h 0m</b>"));
    EXPECT_EQ(label.textFormat(), Qt::PlainText);
}

}
