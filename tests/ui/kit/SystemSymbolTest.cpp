/*
 * Checks the set of named symbols the views use and KitPainter's rounded rectangle path. Every
 * listed name must exist and draw ink, unknown names must give null results, and a filled symbol
 * must keep its cut-out transparent.
 */
#include "ui/kit/KitPainter.h"
#include "ui/kit/SystemSymbol.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

int inkedPixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
    return count;
}

}

TEST(SystemSymbolTest, EverySymbolTheViewsNameIsDrawn)
{
    const char *names[] = {
        "gearshape", "envelope", "lock", "number", "network", "arrow.right", "xmark", "arrow.clockwise",
        "arrow.counterclockwise", "rectangle.portrait.and.arrow.right", "timer", "folder", "tag", "doc.text",
        "chevron.down", "chevron.right", "chevron.left", "play.fill", "pause.fill", "stop.fill",
        "tray.and.arrow.down.fill", "macwindow", "power", "clock.arrow.circlepath", "dollarsign.circle.fill",
        "checkmark", "checkmark.circle.fill", "circle", "plus", "pencil", "trash", "calendar", "calendar.badge.clock",
    };
    for (const char *name : names) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(SystemSymbol::exists(QString::fromLatin1(name)));
        const QImage image = SystemSymbol::pixmap(QString::fromLatin1(name), 18, Qt::black).toImage();
        // More than 10 inked pixels at 18 px is enough to tell a drawn symbol from a blank one.
        EXPECT_GT(inkedPixels(image), 10);
    }
}

TEST(SystemSymbolTest, UnknownNamesDrawNothing)
{
    // Besides an empty and an unknown name, a name shaped like a relative path must not resolve
    // either.
    for (const char *name : {"", "no.such.symbol", "../symbols/timer"}) {
        EXPECT_FALSE(SystemSymbol::exists(QString::fromLatin1(name))) << name;
        EXPECT_TRUE(SystemSymbol::pixmap(QString::fromLatin1(name), 18, Qt::black).isNull()) << name;
        EXPECT_TRUE(SystemSymbol::icon(QString::fromLatin1(name), Qt::black).isNull()) << name;
    }
}

TEST(SystemSymbolTest, FilledSymbolsKeepTheirKnockOutTransparent)
{
    const QImage image = SystemSymbol::pixmap(QStringLiteral("checkmark.circle.fill"), 48, Qt::red).toImage();
    // One eighth of the way down the vertical centre line lies on the filled circle's rim, which
    // must be opaque and red.
    const QRgb rim = image.pixel(image.width() / 2, image.height() / 8);
    EXPECT_GT(qAlpha(rim), 200);
    EXPECT_GT(qRed(rim), 200);
    // The tick's middle stroke crosses the centre line a little below the middle.
    bool foundHole = false;
    for (int x = image.width() / 3; x < image.width() * 2 / 3; ++x)
        foundHole = foundHole || qAlpha(image.pixel(x, image.height() * 60 / 100)) < 40;
    EXPECT_TRUE(foundHole);
}

TEST(KitPainterTest, ContinuousRectangleFillsItsBoundsAndClampsTheRadius)
{
    struct Case {
        QRectF rect;
        qreal radius;
    } cases[] = {{{0, 0, 100, 40}, 8}, {{10, 10, 20, 20}, 50}, {{0, 0, 30, 10}, 0}};
    for (const Case &c : cases) {
        const QPainterPath path = KitPainter::continuousRoundedRect(c.rect, c.radius);
        // Even a radius of 50 on a 20 by 20 rectangle keeps the path exactly inside its bounds,
        // and a zero radius still fills the same bounds.
        EXPECT_EQ(path.boundingRect(), c.rect);
        EXPECT_TRUE(path.contains(c.rect.center()));
    }
    EXPECT_TRUE(KitPainter::continuousRoundedRect(QRectF(), 8).isEmpty());
}
