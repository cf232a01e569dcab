/*
 * Tests how the brand images are found and drawn. Each test points BrandImageLookup at its own
 * empty temporary folder, then either writes a file such as logo.png there or relies on its
 * absence to reach the drawn fallback. Widgets are rendered into transparent images and checked at
 * chosen pixels.
 */
#include "ui/kit/BrandIcon.h"
#include "ui/kit/BrandImageLookup.h"
#include "ui/kit/BrandLogo.h"
#include "ui/kit/BrandMenuBarIcon.h"
#include "ui/kit/Brand.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class BrandImageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        BrandImageLookup::setResourceDirectory(m_folder.path());
    }
    // The empty directory undoes the override, so later tests do not look in this fixture's
    // folder, which is removed along with the fixture.
    void TearDown() override { BrandImageLookup::setResourceDirectory({}); }

    QString pathOf(const QString &file) const { return m_folder.filePath(file); }

    static QImage render(QWidget &widget)
    {
        QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    }

    static bool isOrangeish(QRgb pixel)
    {
        // A range rather than one exact colour, so shading within the tile does not fail the
        // check; the pixel must still be fully opaque.
        return qRed(pixel) > 200 && qGreen(pixel) > 80 && qGreen(pixel) < 160 && qBlue(pixel) < 120 && qAlpha(pixel) == 255;
    }

    QTemporaryDir m_folder;
};

}

TEST_F(BrandImageTest, DefaultSizes)
{
    EXPECT_EQ(BrandIcon().side(), 36);
    EXPECT_EQ(BrandLogo().side(), 36);
    EXPECT_EQ(BrandMenuBarIcon().side(), 11);
    EXPECT_EQ(BrandLogo(44).size(), QSize(44, 44));
}

TEST_F(BrandImageTest, WithoutALogoFileTheOrangeTileIsDrawn)
{
    BrandLogo logo(44);
    const QImage image = render(logo);
    // Pixel (4, 22) lies inside the left edge at half height of the 44-point tile, clear of the
    // rounded corners.
    EXPECT_TRUE(isOrangeish(image.pixel(4, 22))) << std::hex << image.pixel(4, 22);
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << "the corner is clipped away";
}

TEST_F(BrandImageTest, AWideLogoIsStretchedToTheSquare)
{
    QImage wide(100, 50, QImage::Format_ARGB32);
    wide.fill(QColor(Qt::blue));
    {
        QPainter painter(&wide);
        painter.fillRect(QRect(0, 0, 50, 50), Qt::green);
    }
    ASSERT_TRUE(wide.save(pathOf(QStringLiteral("logo.png"))));

    BrandIcon icon(40);
    const QImage image = render(icon);
    // Left half green and right half blue, top to bottom: stretched, not letterboxed.
    for (const int y : {8, 20, 32}) {
        EXPECT_EQ(image.pixelColor(10, y), QColor(Qt::green)) << y;
        EXPECT_EQ(image.pixelColor(30, y), QColor(Qt::blue)) << y;
    }
}

TEST_F(BrandImageTest, ALogoFileThatDoesNotDecodeFallsBackToTheTile)
{
    QFile broken(pathOf(QStringLiteral("logo.png")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a png");
    broken.close();

    // The file exists but does not decode, so the lookup reports nothing rather than an empty
    // image.
    EXPECT_FALSE(BrandImageLookup::find(QStringLiteral("logo")).has_value());
    BrandLogo logo(44);
    EXPECT_TRUE(isOrangeish(render(logo).pixel(4, 22)));
}

TEST_F(BrandImageTest, MenuBarImageTakesTheForegroundColour)
{
    QImage glyph(14, 14, QImage::Format_ARGB32);
    glyph.fill(QColor(Qt::red));
    ASSERT_TRUE(glyph.save(pathOf(QStringLiteral("menu-bar-icon.png"))));

    // The red glyph comes back blue: only the file's shape is kept, and the colour passed in
    // replaces its own.
    const QImage image = BrandMenuBarIcon::pixmap(14, QColor(Qt::blue)).toImage();
    EXPECT_EQ(image.pixelColor(7, 7), QColor(Qt::blue));
}

TEST_F(BrandImageTest, WithoutAMenuBarImageTheTimerSymbolIsDrawn)
{
    const QImage image = BrandMenuBarIcon::pixmap(22, QColor(Qt::black)).toImage();
    int inked = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            inked += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
    // More than 20 non-transparent pixels in the 22×22 image counts as a symbol drawn; its exact
    // shape is not checked.
    EXPECT_GT(inked, 20);
}
