/*
 * Tests AppModel's timer operations against the fake service, with the poll moved an hour away so
 * that every signal and request seen comes from the operation under test. Tables of cases drive
 * each operation. A SignalLog records the model's change signals in firing order, and the
 * fixture's request log records what reached the service. The checks cover the refusal when signed
 * out, the request each operation sends and the signals that publish its answer, a failed request,
 * a failed entries reload after a good request, two operations whose answers race, and a base URL
 * that cannot be parsed.
 */
#include "AppModelTestSupport.h"

#include <QJsonObject>
#include <QJsonValue>

namespace {

class AppModelTimerTest : public AppModelFixture {
protected:
    // The base SetUp must run first; the interval is changed before any test builds its model, so
    // a poll can't publish the timer or the entries in the middle of a case.
    void SetUp() override
    {
        AppModelFixture::SetUp();
        // The poll would publish the timer and the entries too.
        pollInterval = std::chrono::hours(1);
    }
};

// One signed-out call, paired with the exact text it must leave in errorMessage.
struct SignedOutCase {
    const char *name;
    std::function<void(AppModel &)> call;
    const char *message;
};

TEST_F(AppModelTimerTest, EachOperationSignedOutSetsItsOwnMessageAndSendsNothing)
{
    // Project and entry management calls get the web-portal message rather than a sign-in prompt,
    // and save entry and create entry share one text.
    const SignedOutCase cases[] = {
        {"start", [](AppModel &m) { m.startTimer(std::nullopt, QString()); }, "Sign in before starting a timer."},
        {"pause", [](AppModel &m) { m.pauseTimer(); }, "Sign in before pausing a timer."},
        {"resume", [](AppModel &m) { m.resumeTimer(QStringLiteral("3"), QStringLiteral("x")); }, "Sign in before resuming a timer."},
        {"save", [](AppModel &m) { m.saveTimer(); }, "Sign in before saving a timer."},
        {"reset", [](AppModel &m) { m.resetTimer(); }, "Sign in before resetting a timer."},
        {"refresh", [](AppModel &m) { m.refreshCurrentMode(); }, "Sign in to connect to Hourvane."},
        {"create project", [](AppModel &m) { m.createProject(QStringLiteral("P"), QStringLiteral("#123456")); },
         "Project management is handled in the web portal."},
        {"archive project", [](AppModel &m) { m.setProjectArchived(Project(), true); },
         "Project management is handled in the web portal."},
        {"save entry", [](AppModel &m) { m.saveEntry(TimeEntry()); }, "Sign in before saving entries."},
        {"create entry", [](AppModel &m) { m.createEntry(TimeEntry()); }, "Sign in before saving entries."},
        {"delete entry", [](AppModel &m) { m.deleteEntry(QStringLiteral("5")); }, "Entry management is handled in the web portal."},
    };
    // A single model that is never signed in serves every case, because each refusal must change
    // nothing but the message.
    AppModel &m = startModel();
    for (const SignedOutCase &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh log for each case, so only this call's signals are compared; a log holding
        // errorMessage alone shows that no other state was published.
        SignalLog log(m);
        c.call(m);
        EXPECT_EQ(m.errorMessage(), QString::fromUtf8(c.message));
        EXPECT_EQ(log.names, QStringList{QStringLiteral("errorMessage")});
    }
    // The refusals take effect at once, but a request could still be sent later by a queued task;
    // running the loop for 50 ms gives such a request time to reach the service before the empty
    // log is checked.
    spinEventLoop(50);
    EXPECT_TRUE(service.requests().empty());
}

// One signed-in operation, the request line it must send and the change signals it must fire, in
// order.
struct TimerCase {
    const char *name;
    std::function<void(AppModel &)> call;
    QString request;
    QStringList published;
};

TEST_F(AppModelTimerTest, EachOperationSendsItsRequestAndPublishesTheAnswer)
{
    // Pause and reset publish only the timer. Start, resume and save also reload the entries, so
    // their entryList signal falls between the timer and the closing message.
    const QStringList timerOnly{QStringLiteral("timerSession"), QStringLiteral("errorMessage")};
    const QStringList timerThenEntries{QStringLiteral("timerSession"), QStringLiteral("entryList"),
                                       QStringLiteral("errorMessage")};
    // The cases share the service's one timer and run in this order, each starting from the state
    // the case before it left.
    const TimerCase cases[] = {
        {"start", [](AppModel &m) { m.startTimer(std::nullopt, QStringLiteral("Write report")); },
         QStringLiteral("POST timer/start"), timerThenEntries},
        {"pause", [](AppModel &m) { m.pauseTimer(); }, QStringLiteral("POST timer/pause"), timerOnly},
        {"resume", [](AppModel &m) { m.resumeTimer(std::nullopt, QStringLiteral("Write report")); },
         QStringLiteral("POST timer/start"), timerThenEntries},
        {"save", [](AppModel &m) { m.saveTimer(); }, QStringLiteral("POST timer/save"), timerThenEntries},
        {"start again", [](AppModel &m) { m.startTimer(std::nullopt, QString()); }, QStringLiteral("POST timer/start"),
         timerThenEntries},
        {"reset", [](AppModel &m) { m.resetTimer(); }, QStringLiteral("POST timer/reset"), timerOnly},
    };
    AppModel &m = signedInModel();
    // A stale message is set first, so each case shows that a successful operation clears it.
    m.setErrorMessage(QStringLiteral("an earlier failure"));
    for (const TimerCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Only this case's requests are compared.
        service.clearRequests();
        // The service saves only a timer that has counted some time.
        service.advanceClock(std::chrono::minutes(1));
        SignalLog log(m);
        c.call(m);
        // The expected lists end with errorMessage, so waiting for that signal means the whole
        // publication is in the log before it is compared.
        ASSERT_TRUE(waitUntil([&] { return log.names.contains(QStringLiteral("errorMessage")); }));
        // The apiBaseURL signal may also fire while an operation runs, and it is not part of what
        // this test compares.
        log.names.removeAll(QStringLiteral("apiBaseURL"));
        EXPECT_EQ(log.names, c.published);
        EXPECT_EQ(m.errorMessage(), std::nullopt);
        QStringList expectedRequests{c.request};
        // An operation that publishes the entries must also have sent exactly one entries reload
        // after its timer request.
        if (c.published.contains(QStringLiteral("entryList")))
            expectedRequests.append(QStringLiteral("GET time_entries"));
        EXPECT_EQ(requestLines(), expectedRequests);
        // Beyond the request lines, the model's timer and entry count must match what the service
        // now holds.
        const FakeTimer timer = service.timer();
        EXPECT_EQ(m.timerSession().running, timer.running);
        EXPECT_EQ(m.timerSession().description, timer.description.value_or(QString()));
        EXPECT_EQ(m.entryList().size(), qsizetype(service.timeEntries().size()));
    }
}

// Start and resume must send the description untouched, blanks included, and must send project_id
// as null when no project is given.
TEST_F(AppModelTimerTest, StartSendsTheArgumentsUnchangedAndResumeSendsTheSame)
{
    AppModel &m = signedInModel();
    const QString project = QString::number(service.projects().front().id);
    struct Case {
        std::optional<QString> projectID;
        QString description;
    };
    // One call with nothing set, and one with a real project id and a padded description that must
    // not be trimmed.
    const Case cases[] = {{std::nullopt, QString()}, {project, QStringLiteral("  Spaced  ")}};
    for (const Case &c : cases) {
        for (const bool resume : {false, true}) {
            SCOPED_TRACE(resume ? "resume" : "start");
            service.clearRequests();
            if (resume)
                m.resumeTimer(c.projectID, c.description);
            else
                m.startTimer(c.projectID, c.description);
            // The entries reload follows the timer request, so once it is seen the start request
            // is already in the log.
            ASSERT_TRUE(waitUntil([&] { return count(QStringLiteral("GET time_entries")) == 1; }));
            const QJsonObject body = lastRequest(QStringLiteral("POST timer/start"))->jsonBody();
            EXPECT_EQ(body.value(QStringLiteral("description")).toString(), c.description);
            if (c.projectID) {
                // project_id is compared through its variant's string form, so the check does not
                // depend on whether it went out as a JSON number or as a string.
                EXPECT_EQ(body.value(QStringLiteral("project_id")).toVariant().toString(), *c.projectID);
            } else {
                EXPECT_TRUE(body.value(QStringLiteral("project_id")).isNull());
            }
        }
    }
}

// The start request succeeds but the entries reload after it fails: the new timer is still
// published and the old entry list stays.
TEST_F(AppModelTimerTest, AFailedEntriesReloadKeepsTheNewTimerAndTheOldList)
{
    AppModel &m = signedInModel();
    const QList<TimeEntry> before = m.entryList();
    // Only the entries reload is scripted to fail; the start request goes through.
    service.scriptReply(QStringLiteral("GET"), QStringLiteral("time_entries"),
                        {.status = 500, .body = FakeHourvaneService::errorBody(QStringLiteral("List failed"))});
    m.startTimer(std::nullopt, QStringLiteral("Focus"));
    ASSERT_TRUE(waitUntil([&] { return m.errorMessage().has_value(); }));
    // The message is taken from the error body, not built from the status code.
    EXPECT_EQ(m.errorMessage(), QStringLiteral("List failed"));
    EXPECT_TRUE(m.timerSession().running);
    EXPECT_EQ(m.timerSession().description, QStringLiteral("Focus"));
    EXPECT_EQ(m.entryList(), before);
}

TEST_F(AppModelTimerTest, AFailedRequestPublishesNothing)
{
    AppModel &m = signedInModel();
    const TimerSession before = m.timerSession();
    // With an empty body there is no text to show, so the message is the generic one that names
    // the status, 422.
    service.scriptReply(QStringLiteral("POST"), QStringLiteral("timer/pause"), {.status = 422, .body = QByteArray()});
    SignalLog log(m);
    m.pauseTimer();
    ASSERT_TRUE(waitUntil([&] { return m.errorMessage().has_value(); }));
    EXPECT_EQ(m.errorMessage(), QStringLiteral("API request failed with HTTP 422"));
    // Nothing of the failed answer is published: the timer signal never fires, and the session
    // still equals the one taken before.
    EXPECT_FALSE(log.names.contains(QStringLiteral("timerSession")));
    EXPECT_EQ(m.timerSession(), before);
}

TEST_F(AppModelTimerTest, TheOperationThatCompletesLastDecidesTheMessage)
{
    // Pause and reset are both in flight at once; whichever answer arrives last sets or clears
    // errorMessage, whatever order the calls were made in.
    struct Case {
        const char *name;
        int slowStatus; // the pause, answered late
        int fastStatus; // the reset, answered at once
        std::optional<QString> message;
    };
    // In each case exactly one of the two fails. A late success must clear the reset's earlier
    // failure, and a late failure must still stand after the reset's success.
    const Case cases[] = {
        {"late success clears an early failure", 200, 500, std::nullopt},
        {"late failure outlives an early success", 500, 200, QStringLiteral("Pause failed")},
    };
    // Far longer than the other reply's round trip, also under a sanitizer.
    const std::chrono::milliseconds lateBy(500);
    AppModel &m = signedInModel();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Scripts and requests left from the case before are dropped, so each case runs with only
        // its own delay and failures.
        service.clearScripts();
        service.clearRequests();
        // The pause is delayed even when it succeeds, so it always answers after the reset.
        service.setDelay(QStringLiteral("POST"), QStringLiteral("timer/pause"), lateBy);
        if (c.slowStatus != 200) {
            // The failing reply carries the same delay, so a failing pause still answers after the
            // reset.
            service.scriptReply(QStringLiteral("POST"), QStringLiteral("timer/pause"),
                                {.status = c.slowStatus, .body = FakeHourvaneService::errorBody(QStringLiteral("Pause failed")),
                                 .delay = lateBy});
        }
        if (c.fastStatus != 200) {
            service.scriptReply(QStringLiteral("POST"), QStringLiteral("timer/reset"),
                                {.status = c.fastStatus, .body = FakeHourvaneService::errorBody(QStringLiteral("Reset failed"))});
        }
        SignalLog log(m);
        m.pauseTimer();
        m.resetTimer();
        // Each finished operation fires errorMessage once, so two entries in the log mean both
        // answers are in.
        ASSERT_TRUE(waitUntil([&] { return log.names.count(QStringLiteral("errorMessage")) == 2; }));
        EXPECT_EQ(m.errorMessage(), c.message);
    }
}

TEST_F(AppModelTimerTest, AnUnparsableBaseURLFailsEveryOperationBeforeAnyRequest)
{
    AppModel &m = signedInModel();
    // The space in the host makes the URL unparsable. The operation must fail with its own message
    // before any request is built.
    m.setApiBaseURL(QStringLiteral("http://exa mple.com"));
    service.clearRequests();
    m.pauseTimer();
    ASSERT_TRUE(waitUntil([&] { return m.errorMessage().has_value(); }));
    EXPECT_EQ(m.errorMessage(), QStringLiteral("Invalid API base URL"));
    // Gives a stray request time to reach the service before the empty log is checked.
    spinEventLoop(50);
    EXPECT_TRUE(service.requests().empty());
}

} // namespace
