/*
 * Checks that remote is the only sync mode, that its raw text API maps back to it only on an
 * exact, case-sensitive match with no blanks around it, and that the mode hashes like that text.
 */
#include "app/SyncMode.h"

#include <gtest/gtest.h>

namespace {

TEST(SyncModeTest, RemoteIsTheOnlyModeAndReadsOnlyItsExactRawText)
{
    EXPECT_EQ(syncModeRawValue(SyncMode::remote), QStringLiteral("API"));
    EXPECT_EQ(allSyncModes(), QList<SyncMode>{SyncMode::remote});
    const struct {
        QString text;
        std::optional<SyncMode> mode;
    } cases[] = {{QStringLiteral("API"), SyncMode::remote},
                 {QStringLiteral("api"), std::nullopt},
                 {QStringLiteral(" API"), std::nullopt},
                 {QString(), std::nullopt}};
    for (const auto &c : cases)
        EXPECT_EQ(syncModeFromRawValue(c.text), c.mode) << c.text.toStdString();
    EXPECT_EQ(qHash(SyncMode::remote), qHash(QStringLiteral("API")));
}

} // namespace
