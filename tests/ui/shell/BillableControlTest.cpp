/*
 * Checks that the billable control only displays a value: it shows the value given at construction
 * or by setBillable, names it for accessibility, and neither toggles on a click nor takes focus.
 */
#include "ui/shell/BillableControl.h"

#include <QTest>

#include <gtest/gtest.h>

TEST(BillableControlTest, ShowsTheValueItWasGivenAndIgnoresClicks)
{
    BillableControl control(true);
    control.resize(486, control.sizeHint().height());
    EXPECT_EQ(control.sizeHint().height(), 64);
    EXPECT_TRUE(control.isBillable());
    EXPECT_EQ(control.accessibleName(), "Billable");
    QTest::mouseClick(&control, Qt::LeftButton, {}, QPoint(400, 32));
    EXPECT_TRUE(control.isBillable());
    control.setBillable(false);
    EXPECT_EQ(control.accessibleName(), "Non-billable");
    EXPECT_EQ(control.focusPolicy(), Qt::NoFocus);
}
