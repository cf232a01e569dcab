/*
 * Tests AppModel's writes against the fake service with the poll an hour away: creating and
 * archiving projects, saving and deleting entries, and saving settings. runToEnd clears the
 * request log, runs one write and waits for the errorMessage signal that ends its task.
 * expectWriteThenRefresh then checks that the write's own request came first and that exactly one
 * full refresh followed it. Further tests cover a write the service refuses, a write whose refresh
 * fails, a write that must not start the poll, and settings saved with and without a sign-in.
 */
#include "AppModelTestSupport.h"

#include <QJsonObject>

namespace {

class AppModelWriteTest : public AppModelFixture {
protected:
    void SetUp() override
    {
        AppModelFixture::SetUp();
        // The interval is set after the base SetUp, so no poll request mixes with a write's own
        // requests; one test sets it back.
        pollInterval = std::chrono::hours(1);
    }

    // Runs one write and waits for its task to end.
    void runToEnd(AppModel &m, const std::function<void(AppModel &)> &write)
    {
        // Clearing first leaves only this write and its refresh in requestLines.
        service.clearRequests();
        SignalLog log(m);
        write(m);
        // The errorMessage signal ends the task whether the write succeeded or failed, so the
        // refresh, if any, has finished by then.
        ASSERT_TRUE(waitUntil([&] { return log.names.contains(QStringLiteral("errorMessage")); }));
    }

    // The request lines of a full refresh, as they follow a write.
    static QStringList refreshLines()
    {
        // Six reads, one for each kind of data a refresh loads.
        return {QStringLiteral("GET workspaces"), QStringLiteral("GET projects"), QStringLiteral("GET settings"),
                QStringLiteral("GET tags"), QStringLiteral("GET time_entries"), QStringLiteral("GET timer")};
    }

    // The write's own request first, then exactly one full refresh.
    void expectWriteThenRefresh(const QString &writeLine)
    {
        QStringList lines = requestLines();
        ASSERT_FALSE(lines.isEmpty());
        // The write must come first. The refresh requests after it are sorted on both sides, so
        // the check does not depend on their order.
        EXPECT_EQ(lines.takeFirst(), writeLine);
        lines.sort();
        QStringList expected = refreshLines();
        expected.sort();
        EXPECT_EQ(lines, expected);
    }

    // The entry gets the given id, a 900-second duration and the current time in UTC; only the id
    // differs between cases.
    TimeEntry newEntry(const QString &id) const
    {
        TimeEntry entry;
        entry.id = id;
        entry.description = QStringLiteral("Typed here");
        entry.durationSeconds = 900;
        entry.occurredAt = QDateTime::currentDateTimeUtc();
        return entry;
    }
};

TEST_F(AppModelWriteTest, CreateProjectSendsTheNameAndNormalisedColourThenRefreshes)
{
    struct Case {
        QString name;
        QString colorHex;
        QString sentName;
        QString sentColor;
        bool accepted; // the service refuses a name of blanks
    };
    // An empty name becomes Untitled Project and a six-digit colour is upper-cased. A name of
    // blanks is sent unchanged and refused. A colour that is not six hex digits, such as orange or
    // the five-digit #abcde, is replaced by #ff7143.
    const Case cases[] = {
        {QString(), QStringLiteral("#abcdef"), QStringLiteral("Untitled Project"), QStringLiteral("#ABCDEF"), true},
        {QStringLiteral("   "), QStringLiteral("orange"), QStringLiteral("   "), QStringLiteral("#ff7143"), false},
        {QStringLiteral("Site"), QStringLiteral("#abcde"), QStringLiteral("Site"), QStringLiteral("#ff7143"), true},
    };
    AppModel &m = signedInModel();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sentName.toStdString());
        runToEnd(m, [&](AppModel &model) { model.createProject(c.name, c.colorHex); });
        // A refused write leaves a message, and an accepted one clears it.
        EXPECT_EQ(m.errorMessage().has_value(), !c.accepted);
        // The refresh is checked only for accepted writes, but a refused write is still sent, so
        // its body is read below in every case.
        if (c.accepted)
            expectWriteThenRefresh(QStringLiteral("POST projects"));
        const QJsonObject project = lastRequest(QStringLiteral("POST projects"))->jsonBody().value(QStringLiteral("project")).toObject();
        EXPECT_EQ(project.value(QStringLiteral("name")).toString(), c.sentName);
        EXPECT_EQ(project.value(QStringLiteral("color")).toString(), c.sentColor);
        // The project list matches the service whether or not the write was accepted.
        EXPECT_EQ(m.projectList().size(), qsizetype(service.projects().size()));
    }
}

TEST_F(AppModelWriteTest, SetProjectArchivedSendsTheChangedCopyAndRefreshes)
{
    AppModel &m = signedInModel();
    // The same copy of the first project is sent twice, archived and then unarchived, so only the
    // archive state differs between the two requests.
    const Project project = m.projectList().first();
    for (const bool archived : {true, false}) {
        SCOPED_TRACE(archived);
        runToEnd(m, [&](AppModel &model) { model.setProjectArchived(project, archived); });
        EXPECT_EQ(m.errorMessage(), std::nullopt);
        const QString line = QStringLiteral("PATCH projects/") + project.id;
        expectWriteThenRefresh(line);
        const QJsonObject body = lastRequest(line)->jsonBody().value(QStringLiteral("project")).toObject();
        EXPECT_EQ(body.value(QStringLiteral("name")).toString(), project.name);
        // Archiving sends archived_at as a string; unarchiving sends it as anything but a string.
        EXPECT_EQ(body.value(QStringLiteral("archived_at")).isString(), archived);
        EXPECT_EQ(service.project(project.id.toLongLong())->archivedAt.has_value(), archived);
    }
}

TEST_F(AppModelWriteTest, SaveEntryUpdatesOnlyTheServicesOwnIdsAndCreatesEveryOther)
{
    AppModel &m = signedInModel();
    const QString existing = QString::number(service.timeEntries().front().id);
    struct Case {
        const char *name;
        QString id;
        QString request;
    };
    // Only an id the service issued, here the first entry's decimal id, is sent as an update. A
    // UUID, an empty id, a vulgar fraction and Arabic-Indic digits all lead to a create.
    const Case cases[] = {
        {"service id", existing, QStringLiteral("PATCH time_entries/") + existing},
        {"uuid", QStringLiteral("0B5E3C7A-2D5E-4C55-9E55-4F1A33C7C2A1"), QStringLiteral("POST time_entries")},
        {"empty", QString(), QStringLiteral("POST time_entries")},
        {"vulgar fraction", QStringLiteral("½"), QStringLiteral("POST time_entries")},
        {"arabic-indic digits", QStringLiteral("٣٤"), QStringLiteral("POST time_entries")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        runToEnd(m, [&](AppModel &model) { model.saveEntry(newEntry(c.id)); });
        EXPECT_EQ(m.errorMessage(), std::nullopt);
        expectWriteThenRefresh(c.request);
        // After each refresh the model's list matches the service, which gains a row with every
        // create.
        EXPECT_EQ(m.entryList().size(), qsizetype(service.timeEntries().size()));
    }
}

TEST_F(AppModelWriteTest, DeleteEntrySendsTheIdAsOneSegmentAndRefreshes)
{
    AppModel &m = signedInModel();
    const QString existing = QString::number(service.timeEntries().front().id);
    runToEnd(m, [&](AppModel &model) { model.deleteEntry(existing); });
    EXPECT_EQ(m.errorMessage(), std::nullopt);
    expectWriteThenRefresh(QStringLiteral("DELETE time_entries/") + existing);
    EXPECT_FALSE(service.timeEntry(existing.toLongLong()).has_value());

    // An id holding slashes must stay one path segment: the slashes go out percent-encoded, the
    // service knows no such entry, the write fails, and the log shows that no refresh followed.
    runToEnd(m, [&](AppModel &model) { model.deleteEntry(QStringLiteral("../projects/1")); });
    EXPECT_EQ(requestLines(), QStringList{QStringLiteral("DELETE time_entries/..%2Fprojects%2F1")});
    EXPECT_TRUE(m.errorMessage().has_value());
}

TEST_F(AppModelWriteTest, AWriteThatLandsFollowedByAFailedRefreshShowsTheRefreshsError)
{
    AppModel &m = signedInModel();
    // Counted first, to show that the write reached the service even though the message comes from
    // the refresh.
    const size_t before = service.projects().size();
    // Only the refresh's first read fails.
    service.scriptReply(QStringLiteral("GET"), QStringLiteral("workspaces"),
                        {.status = 502, .body = FakeHourvaneService::errorBody(QStringLiteral("Gateway down"))});
    runToEnd(m, [](AppModel &model) { model.createProject(QStringLiteral("Kept"), QStringLiteral("#123456")); });
    EXPECT_EQ(m.errorMessage(), QStringLiteral("Gateway down"));
    EXPECT_EQ(service.projects().size(), before + 1);
}

TEST_F(AppModelWriteTest, AWriteAndItsRefreshNeverStartThePoll)
{
    // The short interval is restored, so a started poll would show up within the wait below.
    pollInterval = std::chrono::milliseconds(40);
    service.seedSampleData(email, password);
    AppModel &m = startModel();
    // The sign-in's own refresh fails, so no poll runs yet.
    service.scriptReply(QStringLiteral("GET"), QStringLiteral("workspaces"),
                        {.status = 500, .body = FakeHourvaneService::errorBody(QStringLiteral("Not now"))});
    // Signs in through connect instead of signedInModel, which waits for a first poll to be
    // scheduled; with the refresh failing, that never happens.
    runToEnd(m, [this](AppModel &model) { model.connect(email, password); });
    ASSERT_TRUE(m.isAuthenticated());

    // A successful write, followed by its own successful refresh.
    runToEnd(m, [](AppModel &model) { model.createProject(QStringLiteral("Quiet"), QStringLiteral("#123456")); });
    EXPECT_EQ(m.errorMessage(), std::nullopt);
    service.clearRequests();
    // Five intervals, 200 ms, with no GET timer: neither the write nor its refresh scheduled a
    // poll. The refresh's own GET timer was cleared just before.
    spinEventLoop(5 * int(pollInterval.count()));
    EXPECT_EQ(count(QStringLiteral("GET timer")), 0);
}

TEST_F(AppModelWriteTest, AFailedWritePublishesNothingAndRunsNoRefresh)
{
    AppModel &m = signedInModel();
    // The write fails with a message body; the log must hold the write alone, with no refresh
    // after it.
    service.scriptReply(QStringLiteral("POST"), QStringLiteral("projects"),
                        {.status = 422, .body = FakeHourvaneService::errorBody(QStringLiteral("Name is taken"))});
    runToEnd(m, [](AppModel &model) { model.createProject(QStringLiteral("Dup"), QStringLiteral("#123456")); });
    EXPECT_EQ(m.errorMessage(), QStringLiteral("Name is taken"));
    EXPECT_EQ(requestLines(), QStringList{QStringLiteral("POST projects")});
}

TEST_F(AppModelWriteTest, SavingSettingsSignedOutOnlyReplacesThemInMemory)
{
    AppModel &m = startModel();
    AppSettings settings;
    settings.weekStart = WeekStart::sunday;
    SignalLog log(m);
    // Signed out, the save takes effect at once: the signal is logged before save returns, with no
    // event loop run.
    m.save(settings);
    EXPECT_EQ(m.appSettings(), settings);
    EXPECT_EQ(log.names, QStringList{QStringLiteral("appSettings")});
    spinEventLoop(50);
    EXPECT_TRUE(service.requests().empty());
}

TEST_F(AppModelWriteTest, SavingSettingsSignedInPublishesTheServicesAnswer)
{
    AppModel &m = signedInModel();
    AppSettings settings;
    settings.weekStart = WeekStart::sunday;
    settings.timeFormat = TimeFormat::twelveHour;
    // Signed in, the settings go out as a single PATCH with no full refresh after it, and the
    // model publishes the service's answer.
    runToEnd(m, [&](AppModel &model) { model.save(settings); });
    EXPECT_EQ(m.errorMessage(), std::nullopt);
    EXPECT_EQ(requestLines(), QStringList{QStringLiteral("PATCH settings")});
    EXPECT_EQ(m.appSettings().weekStart, WeekStart::sunday);
    EXPECT_EQ(m.appSettings().timeFormat, TimeFormat::twelveHour);
    // The service stores the week start as lowercase text.
    EXPECT_EQ(service.settings().weekStart, QStringLiteral("sunday"));
}

} // namespace
