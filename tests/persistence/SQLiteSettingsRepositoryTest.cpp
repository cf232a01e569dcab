/*
 * Tests that the settings repository reads only the row whose id is "default". When that row is
 * absent, load answers built-in defaults and writes nothing. Each save replaces the row, and enum
 * texts that don't match are read as defaults. A stored date that can't be parsed fails the load
 * with a row-decoding error naming the column. The repository shares the test database's queue, so
 * rows planted with raw SQL through failureOf are exactly what load sees.
 */
#include "persistence/SQLiteSettingsRepository.h"

#include "PersistenceTestSupport.h"

#include <gtest/gtest.h>

class SQLiteSettingsRepositoryTest : public FileDatabaseTest {
protected:
    void SetUp() override
    {
        FileDatabaseTest::SetUp();
        // The repository is built after the base SetUp, so sharedQueue() already refers to this
        // test's opened database.
        m_settings = std::make_unique<SQLiteSettingsRepository>(sharedQueue());
    }
    std::unique_ptr<SQLiteSettingsRepository> m_settings;
};

TEST_F(SQLiteSettingsRepositoryTest, LoadOnAnEmptyTableAnswersDefaultsWithoutStoringThem)
{
    const AppSettings loaded = m_settings->load().value();
    // updatedAt is copied from the loaded value because the test doesn't pin the default's
    // timestamp; only id, theme, time format and week start are compared.
    EXPECT_EQ(loaded, (AppSettings{.id = QStringLiteral("default"),
                                   .theme = AppTheme::system,
                                   .timeFormat = TimeFormat::twentyFourHour,
                                   .weekStart = WeekStart::monday,
                                   .updatedAt = loaded.updatedAt}));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) AS n FROM settings")), 0);
}

TEST_F(SQLiteSettingsRepositoryTest, SavedDefaultSettingsLoadBack)
{
    const AppSettings saved{.id = QStringLiteral("default"),
                            .theme = AppTheme::dark,
                            .timeFormat = TimeFormat::twelveHour,
                            .weekStart = WeekStart::sunday,
                            .updatedAt = utc(2024, 3, 5, 14, 7, 9, 250)};
    ASSERT_TRUE(m_settings->save(saved));
    EXPECT_EQ(m_settings->load().value(), saved);

    // A second save under the same id must overwrite the row, so the next load returns the changed
    // theme and not the first save.
    AppSettings changed = saved;
    changed.theme = AppTheme::light;
    ASSERT_TRUE(m_settings->save(changed));
    EXPECT_EQ(m_settings->load().value(), changed);
}

TEST_F(SQLiteSettingsRepositoryTest, SettingsUnderAnotherIdAreStoredButNotLoaded)
{
    ASSERT_TRUE(m_settings->save(AppSettings{.id = QStringLiteral("other"),
                                             .theme = AppTheme::dark,
                                             .timeFormat = TimeFormat::twelveHour,
                                             .weekStart = WeekStart::sunday,
                                             .updatedAt = utc(2024, 1, 1)}));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) AS n FROM settings")), 1);
    // The "other" row exists, yet load still answers the default system theme, because only the
    // "default" id is read.
    EXPECT_EQ(m_settings->load().value().theme, AppTheme::system);
}

TEST_F(SQLiteSettingsRepositoryTest, UnknownTextsLoadAsDefaults)
{
    // '12H' and 'Sunday' differ from accepted texts only in case and fall back to defaults just
    // like 'blue', while the date column still reads normally; failureOf answers an empty string
    // when the SQL succeeds.
    ASSERT_EQ(failureOf(QStringLiteral("INSERT INTO settings VALUES ('default', 'blue', '12H', 'Sunday', "
                                       "'2024-01-01 00:00:00.000')")),
              QString());
    const AppSettings loaded = m_settings->load().value();
    EXPECT_EQ(loaded.theme, AppTheme::system);
    EXPECT_EQ(loaded.timeFormat, TimeFormat::twentyFourHour);
    EXPECT_EQ(loaded.weekStart, WeekStart::monday);
    EXPECT_EQ(loaded.updatedAt, utc(2024, 1, 1));
}

TEST_F(SQLiteSettingsRepositoryTest, UnreadableDateFailsTheLoad)
{
    ASSERT_EQ(failureOf(QStringLiteral("INSERT INTO settings VALUES ('default', 'dark', '12h', 'sunday', 'never')")),
              QString());
    auto loaded = m_settings->load();
    ASSERT_FALSE(loaded.hasValue());
    EXPECT_EQ(loaded.error().rowDecodingError()->column, QStringLiteral("updated_at"));
}
