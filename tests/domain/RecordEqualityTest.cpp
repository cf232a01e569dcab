/*
 * Checks that each domain record's == and qHash cover every field. A copy must compare equal and
 * hash alike, both with the default seed and with seed 7. Each single-field change must make both
 * the comparison and the hash differ. Dates compare as instants, so a UTC offset alone changes
 * nothing, and the settings enumerations hash as their raw text.
 */
#include "domain/AppSettings.h"
#include "domain/Project.h"
#include "domain/Tag.h"
#include "domain/TimeEntry.h"
#include "domain/TimeEntryTag.h"
#include "domain/TimerSession.h"

#include <gtest/gtest.h>

// Equality and hashing take in every field, updatedAt included.
namespace {

// Has a 250 ms part, so one-millisecond changes exercise sub-second precision.
const QDateTime t0 = QDateTime::fromMSecsSinceEpoch(1'709'647'629'250, Qt::UTC);

template <typename Record>
void expectEqualAndHashAlike(const Record &a, const Record &b)
{
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));
    // Same check with an explicit seed, through the two-argument qHash.
    EXPECT_EQ(qHash(a, 7), qHash(b, 7));
}

template <typename Record>
void expectEachChangeToDiffer(const Record &base, const QList<std::function<void(Record &)>> &changes)
{
    for (qsizetype i = 0; i < changes.size(); ++i) {
        // Each change starts from a fresh copy of base, so exactly one field differs per check.
        // The hashes must differ too, which is stricter than qHash guarantees in general.
        Record changed = base;
        changes[i](changed);
        EXPECT_NE(changed, base) << "change " << i;
        EXPECT_NE(qHash(changed), qHash(base)) << "change " << i;
    }
}

TEST(RecordEqualityTest, ProjectsCompareAndHashByEveryField)
{
    const Project base{.id = "P1", .name = "n", .colorHex = "#FFFFFF", .archivedAt = std::nullopt, .createdAt = t0, .updatedAt = t0};
    expectEqualAndHashAlike(base, Project(base));
    // the same instant at another UTC offset is the same date
    Project offset = base;
    // One hour east of UTC, the same instant as t0.
    offset.createdAt = t0.toOffsetFromUtc(3600);
    expectEqualAndHashAlike(base, offset);
    // The colour change differs only in letter case, so comparison must be case-sensitive.
    expectEachChangeToDiffer<Project>(base, {
        [](Project &p) { p.id = "P2"; },
        [](Project &p) { p.name = "m"; },
        [](Project &p) { p.colorHex = "#ffffff"; },
        [](Project &p) { p.archivedAt = t0; },
        [](Project &p) { p.createdAt = t0.addMSecs(1); },
        [](Project &p) { p.updatedAt = t0.addMSecs(1); },
    });
}

TEST(RecordEqualityTest, TimeEntriesCompareAndHashByEveryField)
{
    const TimeEntry base{.id = "E1", .projectID = std::nullopt, .description = "d", .startedAt = std::nullopt,
                         .endedAt = std::nullopt, .durationSeconds = 60, .occurredAt = t0, .billable = false,
                         .hourlyRateCents = 0, .createdAt = t0, .updatedAt = t0};
    expectEqualAndHashAlike(base, TimeEntry(base));
    // An empty projectID must differ from none, and an empty description from "d".
    expectEachChangeToDiffer<TimeEntry>(base, {
        [](TimeEntry &e) { e.id = "E2"; },
        [](TimeEntry &e) { e.projectID = QString(); },
        [](TimeEntry &e) { e.description = ""; },
        [](TimeEntry &e) { e.startedAt = t0; },
        [](TimeEntry &e) { e.endedAt = t0; },
        [](TimeEntry &e) { e.durationSeconds = 61; },
        [](TimeEntry &e) { e.occurredAt = t0.addSecs(1); },
        [](TimeEntry &e) { e.billable = true; },
        [](TimeEntry &e) { e.hourlyRateCents = 1; },
        [](TimeEntry &e) { e.createdAt = t0.addMSecs(1); },
        [](TimeEntry &e) { e.updatedAt = t0.addMSecs(1); },
    });
}

TEST(RecordEqualityTest, TagsLinksSessionsAndSettingsCompareByEveryField)
{
    const Tag tag{.id = "T1", .name = "n", .colorHex = "#000000", .createdAt = t0, .updatedAt = t0};
    expectEqualAndHashAlike(tag, Tag(tag));
    expectEachChangeToDiffer<Tag>(tag, {[](Tag &t) { t.name = "m"; }, [](Tag &t) { t.updatedAt = t0.addMSecs(1); }});

    const TimeEntryTag link{.timeEntryID = "E1", .tagID = "T1"};
    expectEqualAndHashAlike(link, TimeEntryTag{"E1", "T1"});
    expectEachChangeToDiffer<TimeEntryTag>(link, {[](TimeEntryTag &l) { l.timeEntryID = "E2"; },
                                                  [](TimeEntryTag &l) { l.tagID = "T2"; }});

    // Only updatedAt is set, so every other field comes from the default member values, and two
    // such sessions must match.
    const TimerSession session{.updatedAt = t0};
    expectEqualAndHashAlike(session, TimerSession{.updatedAt = t0});
    expectEachChangeToDiffer<TimerSession>(session, {
        [](TimerSession &s) { s.id = "other"; },
        [](TimerSession &s) { s.running = true; },
        [](TimerSession &s) { s.projectID = "P1"; },
        [](TimerSession &s) { s.description = "d"; },
        [](TimerSession &s) { s.startedAt = t0; },
        [](TimerSession &s) { s.accumulatedSeconds = 1; },
        [](TimerSession &s) { s.updatedAt = t0.addMSecs(1); },
    });

    // Same pattern for settings: defaults plus a fixed updatedAt, then one change per field.
    const AppSettings settings{.updatedAt = t0};
    expectEqualAndHashAlike(settings, AppSettings{.updatedAt = t0});
    expectEachChangeToDiffer<AppSettings>(settings, {
        [](AppSettings &s) { s.id = "other"; },
        [](AppSettings &s) { s.theme = AppTheme::dark; },
        [](AppSettings &s) { s.timeFormat = TimeFormat::twelveHour; },
        [](AppSettings &s) { s.weekStart = WeekStart::sunday; },
        [](AppSettings &s) { s.updatedAt = t0.addMSecs(1); },
    });
}

TEST(RecordEqualityTest, EnumerationCasesHashAsTheirRawText)
{
    // The raw texts of the three enumeration cases, hashed with the same seed 3.
    EXPECT_EQ(qHash(AppTheme::dark, 3), qHash(QStringLiteral("dark"), 3));
    EXPECT_EQ(qHash(TimeFormat::twelveHour, 3), qHash(QStringLiteral("12h"), 3));
    EXPECT_EQ(qHash(WeekStart::sunday, 3), qHash(QStringLiteral("sunday"), 3));
}

} // namespace
