/*
 * Renders three views over a seeded week and saves each one as a PNG in a view-renders folder
 * beside the test executable. The fixture seeds the fake service with projects and time entries,
 * then signs the model in, so the first full refresh publishes all of that data. Each test builds
 * a view over that model, then sizes, shows, grabs and saves it through render(). The fixed time
 * zone and locale members keep dates and number formats the same on every machine.
 */
#include "ViewTestSupport.h"
#include "ui/views/EntriesListView.h"
#include "ui/views/ProjectsView.h"
#include "ui/views/TimesheetView.h"

#include <QCoreApplication>
#include <QDir>
#include <QPixmap>

#include <gtest/gtest.h>

namespace {

// Renders each view over a realistic week into the build folder, so a person
// can look at them: <build>/tests/view-renders/*.png.
class ViewRenderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A failed AppModel::create leaves the model null, and an ASSERT failure in SetUp ends the
        // test there.
        ASSERT_TRUE(seeded.model);
        const FakeProject website = seeded.fake.addProject({.name = QStringLiteral("Website Redesign"), .color = QStringLiteral("#3B82F6")});
        const FakeProject mobile = seeded.fake.addProject({.name = QStringLiteral("Mobile App"), .color = QStringLiteral("#22C55E")});
        const FakeProject research = seeded.fake.addProject({.name = QStringLiteral("Customer Research Interviews"), .color = QStringLiteral("#D946EF")});
        seeded.fake.addProject({.name = QStringLiteral("Internal Tools"), .color = QStringLiteral("#F59E0B")});
        // Its archive date comes before the seeded week, so the views get an archived project that
        // still has an entry logged against it.
        const FakeProject legacy = seeded.fake.addProject(
            {.name = QStringLiteral("Legacy Support"), .color = QStringLiteral("#64748B"), .archivedAt = localTime(2025, 12, 1, 9, 0)});
        struct Work {
            std::optional<qint64> project;
            int day;
            int hour;
            qint64 minutes;
            const char *description;
            bool billable;
            qint64 rate;
        };
        // Days are January 2026 dates. The set includes an entry without a project, one with an
        // empty description, non-billable entries with a zero rate, and a description containing
        // &, < and >.
        const Work week[] = {
            {website.id, 12, 9, 95, "Homepage wireframes", true, 12500},
            {mobile.id, 12, 13, 120, "Sync engine fixes", true, 9800},
            {research.id, 13, 10, 60, "Interview: Acme & Co <ops>", true, 15000},
            {website.id, 13, 14, 210, "Component library", true, 12500},
            {std::nullopt, 14, 9, 30, "Inbox", false, 0},
            {mobile.id, 14, 11, 300, "Release 2.4", true, 9800},
            {website.id, 15, 9, 45, "", false, 0},
            {legacy.id, 15, 15, 90, "Ticket backlog", true, 8000},
            {research.id, 16, 10, 125, "Synthesis workshop", true, 15000},
            {mobile.id, 16, 16, 40, "Crash triage", false, 0},
            {website.id, 17, 11, 20, "Quick fix", true, 12500},
        };
        // Hours are New York wall-clock times. For example, day 12 at 9:00 EST becomes 14:00 UTC,
        // and 95 minutes becomes 5700 seconds.
        for (const Work &work : week)
            seeded.fake.addTimeEntry({.description = QString::fromUtf8(work.description), .durationSeconds = work.minutes * 60,
                                      .billable = work.billable, .hourlyRateCents = work.rate,
                                      .occurredAt = localTime(2026, 1, work.day, work.hour, 0), .projectId = work.project});
        // This must come after seeding, because the first full refresh is what publishes the
        // seeded data.
        ASSERT_TRUE(seeded.signIn());
        QDir().mkpath(folder());
    }

    static QString folder() { return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("view-renders")); }

    static void render(QWidget &view, const QSize &size, const QString &name)
    {
        view.resize(size);
        view.show();
        // Lets the pending layout and paint events run before grab().
        QCoreApplication::processEvents();
        const QPixmap picture = view.grab();
        ASSERT_FALSE(picture.isNull());
        const QString path = QDir(folder()).filePath(name);
        // The .png suffix picks the format. On failure, the path is printed with the assertion.
        ASSERT_TRUE(picture.save(path)) << path.toStdString();
    }

    // Declared before `seeded`, so the zone and locale are set before the model is built and
    // restored only after it is destroyed.
    ScopedTimeZone zone{"America/New_York"};
    ScopedLocale locale{QLocale(QLocale::English, QLocale::UnitedStates)};
    SeededModel seeded;
};

TEST_F(ViewRenderTest, RendersTheEntriesView)
{
    EntriesListView view(*seeded.model);
    render(view, {900, 720}, QStringLiteral("entries.png"));
    // Relies on the seeded list being non-empty.
    view.edit(seeded.model->entryList().first());
    render(view, {900, 720}, QStringLiteral("entries-editing.png"));
}

TEST_F(ViewRenderTest, RendersTheProjectsView)
{
    ProjectsView view(*seeded.model);
    render(view, {670, 600}, QStringLiteral("projects.png"));
}

TEST_F(ViewRenderTest, RendersTheTimesheetView)
{
    TimesheetView view(*seeded.model);
    view.setWeek(localTime(2026, 1, 14, 12, 0));
    render(view, {1000, 820}, QStringLiteral("timesheet.png"));
    // Same week at a narrower width.
    render(view, {670, 820}, QStringLiteral("timesheet-narrow.png"));
    // No entries are seeded for this week.
    view.setWeek(localTime(2026, 2, 4, 12, 0));
    render(view, {1000, 820}, QStringLiteral("timesheet-empty.png"));
}

}
