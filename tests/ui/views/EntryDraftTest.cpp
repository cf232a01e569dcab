/*
 * Checks EntryDraft, the value the entry form edits, in both directions. A draft is built fresh or
 * from a TimeEntry, and entry() turns it back into a TimeEntry under a given id, or a new one for
 * nullopt. The draft shows whole minutes, never below 1. An untouched minute count saves the
 * loaded entry's exact seconds; any other count saves minutes times 60.
 */
#include "ui/views/EntryDraft.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <limits>

namespace {

// An entry with every field set, a 90-second start-to-end span, a millisecond part in occurredAt
// and a negative rate, so a dropped or rounded field shows up. Only the duration varies between
// callers.
TimeEntry entryLasting(qint64 seconds)
{
    return TimeEntry{.id = QStringLiteral("42"),
                     .projectID = QStringLiteral("7"),
                     .description = QStringLiteral("Review"),
                     .startedAt = QDateTime::fromMSecsSinceEpoch(1'700'000'000'000, Qt::UTC),
                     .endedAt = QDateTime::fromMSecsSinceEpoch(1'700'000'090'000, Qt::UTC),
                     .durationSeconds = seconds,
                     .occurredAt = QDateTime::fromMSecsSinceEpoch(1'700'000'000'123, Qt::UTC),
                     .billable = true,
                     .hourlyRateCents = -250};
}

TEST(EntryDraftTest, FreshDraftHoldsTheDefaults)
{
    const QDateTime before = QDateTime::currentDateTimeUtc();
    const EntryDraft draft;
    EXPECT_TRUE(draft.description.isEmpty());
    EXPECT_FALSE(draft.projectID.has_value());
    EXPECT_GE(draft.occurredAt, before);
    EXPECT_LE(draft.occurredAt, QDateTime::currentDateTimeUtc());
    EXPECT_EQ(draft.minutes, 30);
    EXPECT_FALSE(draft.billable);
    EXPECT_EQ(draft.hourlyRateCents, 0);
}

// With nullopt, entry() makes an id matching an upper-case version-4 UUID that differs on each
// call, and 30 minutes become 1800 seconds.
TEST(EntryDraftTest, NewEntryGetsAFreshUpperCaseIdAndThirtyMinutes)
{
    const TimeEntry entry = EntryDraft().entry(std::nullopt);
    static const QRegularExpression upperUuid(
        QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}$"));
    EXPECT_TRUE(upperUuid.match(entry.id).hasMatch()) << entry.id.toStdString();
    EXPECT_NE(entry.id, EntryDraft().entry(std::nullopt).id);
    EXPECT_EQ(entry.durationSeconds, 1800);
    EXPECT_FALSE(entry.startedAt.has_value());
    EXPECT_FALSE(entry.endedAt.has_value());
    EXPECT_FALSE(entry.billable);
    EXPECT_EQ(entry.hourlyRateCents, 0);
    EXPECT_FALSE(entry.projectID.has_value());
}

// Saved under the given id, the draft keeps the loaded fields, including occurredAt to the
// millisecond and the negative rate. It drops startedAt and endedAt and sets createdAt and
// updatedAt no earlier than the save.
TEST(EntryDraftTest, SavedEntryKeepsTheGivenIdAndDropsStartEndAndOldTimes)
{
    const TimeEntry loaded = entryLasting(600);
    const QDateTime before = QDateTime::currentDateTimeUtc();
    const TimeEntry saved = EntryDraft(loaded).entry(loaded.id);
    EXPECT_EQ(saved.id, QStringLiteral("42"));
    EXPECT_EQ(saved.projectID, loaded.projectID);
    EXPECT_EQ(saved.description, loaded.description);
    EXPECT_EQ(saved.occurredAt, loaded.occurredAt);
    EXPECT_TRUE(saved.billable);
    EXPECT_EQ(saved.hourlyRateCents, -250);
    EXPECT_FALSE(saved.startedAt.has_value());
    EXPECT_FALSE(saved.endedAt.has_value());
    EXPECT_GE(saved.createdAt, before);
    EXPECT_GE(saved.updatedAt, before);
    // An empty id is an id too.
    EXPECT_EQ(EntryDraft(loaded).entry(QString()).id, QString());
}

struct DurationCase {
    qint64 durationSeconds;
    qint64 shownMinutes;
};

class EntryDraftDurationTest : public ::testing::TestWithParam<DurationCase> {};

TEST_P(EntryDraftDurationTest, LoadingShowsWholeMinutesAndAnUntouchedSaveKeepsTheExactSeconds)
{
    const DurationCase &c = GetParam();
    const EntryDraft draft(entryLasting(c.durationSeconds));
    EXPECT_EQ(draft.minutes, c.shownMinutes);
    EXPECT_EQ(draft.entry(QStringLiteral("42")).durationSeconds, c.durationSeconds);
}

TEST_P(EntryDraftDurationTest, ChangedMinutesSaveMinutesTimesSixty)
{
    EntryDraft draft(entryLasting(GetParam().durationSeconds));
    // Picks a count that differs from the loaded one: 1439 only when the loaded count is already
    // 1440, otherwise 1440.
    draft.minutes = draft.minutes == 1440 ? 1439 : 1440;
    EXPECT_EQ(draft.entry(QStringLiteral("42")).durationSeconds, draft.minutes * 60);
}

// Shown minutes are the seconds divided by 60, rounded down, but never below 1. So 90 and 59 give
// 1, 3599 gives 59, 0 and -30 give 1, 99'960 and 99'999 give 1666 with no 1440 cap, and the qint64
// maximum divides without overflow.
INSTANTIATE_TEST_SUITE_P(Durations, EntryDraftDurationTest,
                         ::testing::Values(DurationCase{90, 1}, DurationCase{59, 1}, DurationCase{3599, 59},
                                           DurationCase{0, 1}, DurationCase{-30, 1}, DurationCase{99'960, 1666},
                                           DurationCase{99'999, 1666},
                                           DurationCase{std::numeric_limits<qint64>::max(),
                                                        std::numeric_limits<qint64>::max() / 60}));

// 90 s loads as 1 minute and 2 minutes save 120 s. Stepping back to 1 restores 90 rather than 60,
// so the current count decides, not whether it was ever touched.
TEST(EntryDraftTest, MinutesStepBackToTheLoadedCountKeepTheExactSeconds)
{
    EntryDraft draft(entryLasting(90));
    draft.minutes = 2;
    EXPECT_EQ(draft.entry(std::nullopt).durationSeconds, 120);
    draft.minutes = 1;
    EXPECT_EQ(draft.entry(std::nullopt).durationSeconds, 90);
}

}
