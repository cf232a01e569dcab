/*
 * Checks that the round timer button runs its action once per activation: a click on its 88-wide
 * disc, a click 24 pixels under the disc where the title sits, or Space while focused. It also
 * checks that changing the title and image keeps the disc size.
 */
#include "ui/shell/TimerRoundAction.h"

#include <QTest>

#include <gtest/gtest.h>

TEST(TimerRoundActionTest, OneClickOnTheDiscOrTheTitleRunsTheActionOnce)
{
    int runs = 0;
    TimerRoundAction button(QStringLiteral("Pause"), QStringLiteral("pause.fill"), [&runs] { ++runs; });
    button.resize(button.sizeHint());
    EXPECT_EQ(button.discRect().width(), 88);
    EXPECT_EQ(button.accessibleName(), "Pause");

    QTest::mouseClick(&button, Qt::LeftButton, {}, button.discRect().center().toPoint());
    EXPECT_EQ(runs, 1);
    // Horizontally centred and 24 pixels below the disc's bottom edge, this point lies outside the
    // disc but must still count as a click.
    const QPoint title(button.width() / 2, static_cast<int>(button.discRect().bottom()) + 24);
    QTest::mouseClick(&button, Qt::LeftButton, {}, title);
    EXPECT_EQ(runs, 2);

    button.setTitleAndImage(QStringLiteral("Resume"), QStringLiteral("play.fill"));
    EXPECT_EQ(button.title(), "Resume");
    EXPECT_EQ(button.systemImage(), "play.fill");
    EXPECT_EQ(button.discRect().width(), 88);
    button.setFocus();
    QTest::keyClick(&button, Qt::Key_Space);
    EXPECT_EQ(runs, 3);
}
