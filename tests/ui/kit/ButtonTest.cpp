/*
 * Checks the painted kit buttons' face geometry, disabled fading, press animation, accessible name
 * and keyboard activation. Expected sizes come from the kit font's own metrics, so the face checks
 * hold, within one point, with whatever font the test platform supplies.
 */
#include "ConfirmingKeys.h"
#include "ui/kit/BrandButton.h"
#include "ui/kit/KitFont.h"
#include "ui/kit/SoftButton.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

qreal textWidth(const QFont &font, const QString &text)
{
    return QFontMetricsF(font).horizontalAdvance(text);
}

}

TEST(ButtonTest, BrandFaceIsTheLabelWithPaddingAndLedge)
{
    for (const auto style : {BrandButton::Style::Primary, BrandButton::Style::Neutral}) {
        BrandButton button(style, QStringLiteral("Refresh"));
        button.resize(button.sizeHint());
        const QFont font = KitFont::system(13, QFont::DemiBold);
        // The face is the label's advance plus 32 wide and the line height plus 18 tall, so a
        // label 60 wide gives a face 92 wide, in both styles.
        EXPECT_NEAR(button.faceRect().width(), textWidth(font, QStringLiteral("Refresh")) + 32, 1);
        EXPECT_NEAR(button.faceRect().height(), QFontMetricsF(font).height() + 18, 1);
    }
}

TEST(ButtonTest, SoftPrimaryIsA66PointSlab)
{
    SoftButton button(SoftButton::Style::Primary, QStringLiteral("Go"));
    button.resize(button.sizeHint());
    // The primary soft face is a fixed 66 high whatever the font, while its width still follows
    // the 17-point label plus 40.
    EXPECT_EQ(button.faceRect().height(), 66);
    EXPECT_NEAR(button.faceRect().width(), textWidth(KitFont::system(17, QFont::DemiBold), QStringLiteral("Go")) + 40, 1);
}

TEST(ButtonTest, SoftSecondaryIsAn88PointDiscWhateverItsLabel)
{
    for (const QString &title : {QStringLiteral("A"), QStringLiteral("A much longer title")}) {
        SoftButton button(SoftButton::Style::Secondary, title);
        button.resize(button.sizeHint());
        // The secondary style sizes itself without regard to its label, so a one-letter title and
        // a long one give the same 88 by 88 face.
        EXPECT_EQ(button.faceRect().size(), QSizeF(88, 88)) << title.toStdString();
    }
}

TEST(ButtonTest, DisabledButtonsAreDrawnFaded)
{
    BrandButton brand(BrandButton::Style::Primary, QStringLiteral("Sign Out"));
    SoftButton soft(SoftButton::Style::Primary, QStringLiteral("Sign In"));
    for (PaintedButton *button : std::initializer_list<PaintedButton *>{&brand, &soft}) {
        EXPECT_EQ(button->drawnOpacity(), 1.0);
        button->setEnabled(false);
        // The fade is read right after disabling, without running events, so it has to take effect
        // at once.
        EXPECT_EQ(button->drawnOpacity(), 0.45);
    }
}

TEST(ButtonTest, PressingEasesIntoThePressedLookAndBack)
{
    SoftButton button(SoftButton::Style::Primary, QStringLiteral("Start Timer"), QStringLiteral("play.fill"));
    button.resize(button.sizeHint());
    button.show();
    QSignalSpy clicked(&button, &QAbstractButton::clicked);

    QTest::mousePress(&button, Qt::LeftButton, {}, button.faceRect().center().toPoint());
    // pressProgress moves over time, so QTRY_COMPARE runs the event loop until it reaches 1.0; at
    // full press the face is drawn at 98.5% scale.
    QTRY_COMPARE(button.pressProgress(), 1.0);
    EXPECT_DOUBLE_EQ(button.drawnScale(), 0.985);
    QTest::mouseRelease(&button, Qt::LeftButton, {}, button.faceRect().center().toPoint());
    QTRY_COMPARE(button.pressProgress(), 0.0);
    EXPECT_DOUBLE_EQ(button.drawnScale(), 1.0);
    // The press and release at the face centre must count as exactly one click.
    EXPECT_EQ(clicked.count(), 1);
}

TEST(ButtonTest, TitleIsTheAccessibleName)
{
    BrandButton button(BrandButton::Style::Neutral, QStringLiteral("Refresh"), QStringLiteral("arrow.clockwise"));
    EXPECT_EQ(button.accessibleName(), QStringLiteral("Refresh"));
    EXPECT_EQ(button.symbol(), QStringLiteral("arrow.clockwise"));
}

TEST(ButtonTest, ReturnEnterAndSpacePressEveryKitButtonOnce)
{
    BrandButton brand(BrandButton::Style::Neutral, QStringLiteral("Refresh"));
    SoftButton primary(SoftButton::Style::Primary, QStringLiteral("Sign In"));
    SoftButton secondary(SoftButton::Style::Secondary, QStringLiteral("Later"));
    for (PaintedButton *button : std::initializer_list<PaintedButton *>{&brand, &primary, &secondary}) {
        button->show();
        QSignalSpy clicks(button, &QAbstractButton::clicked);
        // Three clicks means that each of the confirming keys pressed the button exactly once.
        pressWithConfirmingKeys(button);
        EXPECT_EQ(clicks.count(), 3) << button->text().toStdString();
    }
}
