/*
 * Checks TimeEntry's designated-initialiser defaults, that zero and negative amounts survive JSON,
 * and which optional keys toJson writes.
 */
#include "domain/TimeEntry.h"

#include <gtest/gtest.h>

namespace {

// A fixed instant on a whole second, shared by every entry built here.
const QDateTime t0 = QDateTime::fromMSecsSinceEpoch(1'709'647'629'000, Qt::UTC);

TEST(TimeEntryTest, InitialiserKeepsZeroAndNegativeValues)
{
    for (const qint64 value : {qint64(0), qint64(-60)}) {
        const TimeEntry entry{.projectID = std::nullopt, .startedAt = std::nullopt, .endedAt = std::nullopt,
                              .durationSeconds = value, .occurredAt = t0, .hourlyRateCents = value};
        EXPECT_EQ(entry.durationSeconds, value);
        EXPECT_EQ(entry.hourlyRateCents, value);
        const QJsonObject object = entry.toJson();
        // toInteger(1) falls back to 1, so a missing or non-integer key cannot pass as 0 or -60.
        EXPECT_EQ(object.value("duration_seconds").toInteger(1), value);
        EXPECT_EQ(object.value("hourly_rate_cents").toInteger(1), value);
        const Expected<TimeEntry, DecodingError> read = TimeEntry::fromJson(object);
        ASSERT_TRUE(read.hasValue());
        EXPECT_EQ(*read, entry);
    }
}

TEST(TimeEntryTest, OptionalKeysAppearOnlyWhenPresent)
{
    TimeEntry entry{.projectID = std::nullopt, .startedAt = std::nullopt, .endedAt = std::nullopt,
                    .durationSeconds = 60, .occurredAt = t0};
    // Eight keys without project_id, started_at and ended_at; setting all three makes eleven.
    EXPECT_EQ(entry.toJson().size(), 8);
    EXPECT_FALSE(entry.toJson().contains("project_id"));
    entry.projectID = QStringLiteral("P1");
    entry.startedAt = t0;
    entry.endedAt = t0.addSecs(60);
    EXPECT_EQ(entry.toJson().size(), 11);
}

TEST(TimeEntryTest, DefaultsOfTheInitialiser)
{
    const TimeEntry entry{.projectID = std::nullopt, .startedAt = std::nullopt, .endedAt = std::nullopt,
                          .durationSeconds = 60, .occurredAt = t0};
    const TimeEntry other{.projectID = std::nullopt, .startedAt = std::nullopt, .endedAt = std::nullopt,
                          .durationSeconds = 60, .occurredAt = t0};
    // 36 upper-case characters is the UUID text form, and each entry gets its own.
    EXPECT_EQ(entry.id.size(), 36);
    EXPECT_EQ(entry.id, entry.id.toUpper());
    EXPECT_NE(entry.id, other.id);
    // Omitted fields take their defaults: empty description, not billable, rate 0.
    EXPECT_EQ(entry.description, QString());
    EXPECT_FALSE(entry.billable);
    EXPECT_EQ(entry.hourlyRateCents, 0);
}

} // namespace
