/*
 * Tests the tray item over the timer model. Its tooltip follows the running clock, its icon
 * changes only when a timer starts or stops, and its menu actions reach the app callback or the
 * model. A manual clock and publishTimer drive it.
 */
#include "TimerTestSupport.h"

#include "ui/shell/MenuBarExtra.h"
#include "ui/shell/TimerMenuBarLabel.h"
#include "ui/shell/TimerMenuBarView.h"

#include <QSystemTrayIcon>

namespace {

class MenuBarExtraTest : public TimerViewTest
{
};

}

TEST_F(MenuBarExtraTest, TooltipCarriesTheClockAndTheLookChangesOnlyWhenTheClockComesOrGoes)
{
    makeModel();
    int opened = 0;
    MenuBarExtra extra(*model, [&opened] { ++opened; });
    QSystemTrayIcon *tray = extra.trayIcon();
    EXPECT_EQ(tray->contextMenu(), extra.menu());
    EXPECT_EQ(tray->toolTip(), "Hourvane");
    EXPECT_FALSE(extra.showsActiveLook());
    // cacheKey identifies the icon, so comparing keys shows whether a different icon was set.
    const qint64 idleIcon = tray->icon().cacheKey();

    publishTimer({.running = true, .startedAt = service.now()});
    ManualClock clock{model->timerSession().startedAt->addSecs(5)};
    extra.label()->setWallClock(clock.reader());
    EXPECT_EQ(tray->toolTip(), "Hourvane — 00:00:05");
    EXPECT_TRUE(extra.showsActiveLook());
    const qint64 activeIcon = tray->icon().cacheKey();
    EXPECT_NE(activeIcon, idleIcon);

    // Three one-second ticks take the clock from 5 to 8 seconds while the icon key stays the same.
    for (int tick = 0; tick < 3; ++tick) {
        clock.now = clock.now.addSecs(1);
        extra.label()->updateDisplay();
    }
    EXPECT_EQ(tray->toolTip(), "Hourvane — 00:00:08");
    EXPECT_EQ(tray->icon().cacheKey(), activeIcon);

    publishTimer({});
    EXPECT_EQ(tray->toolTip(), "Hourvane");
    EXPECT_FALSE(extra.showsActiveLook());
    EXPECT_EQ(tray->icon().cacheKey(), idleIcon);

    extra.menu()->openAction()->trigger();
    EXPECT_EQ(opened, 1);
}

TEST_F(MenuBarExtraTest, WithoutATrayTheMenuStillWorks)
{
    makeModel(false);
    MenuBarExtra extra(*model, [] {});
    ASSERT_FALSE(extra.isTrayAvailable());
    // Asked to show, so that a tray that appears later picks the item up.
    EXPECT_TRUE(extra.trayIcon()->isVisible());
    extra.menu()->timerAction()->trigger();
    // Starting a timer while signed out still reaches the model, which reports the sign-in
    // message.
    EXPECT_EQ(model->errorMessage(), QStringLiteral("Sign in before starting a timer."));
}
