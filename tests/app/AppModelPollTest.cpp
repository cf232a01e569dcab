#include "AppModelTestSupport.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace {

class AppModelPollTest : public AppModelFixture {};

// Every list the model publishes, in order, and every timer session.
struct Publications {
    explicit Publications(AppModel &model)
    {
        QObject::connect(&model, &AppModel::entryListChanged, &context,
                         [this, &model] { entries.push_back(model.entryList()); });
        QObject::connect(&model, &AppModel::timerSessionChanged, &context,
                         [this, &model] { timers.push_back(model.timerSession()); });
    }

    std::vector<QList<TimeEntry>> entries;
    std::vector<TimerSession> timers;
    QObject context;
};

bool holds(const QList<TimeEntry> &entries, const QString &description)
{
    return std::any_of(entries.begin(), entries.end(),
                       [&](const TimeEntry &entry) { return entry.description == description; });
}

TEST_F(AppModelPollTest, AnUnchangedListIsPublishedEqualToTheLastAndAChangedOneAsItNowIs)
{
    AppModel &m = signedInModel();
    Publications published(m);
    ASSERT_TRUE(waitUntil([&] { return published.entries.size() >= 2; }));
    // Unchanged on the service: published again, equal to the last, and the
    // very same list, so that whoever compares them does it at once.
    EXPECT_EQ(published.entries[1], published.entries[0]);
    EXPECT_EQ(published.entries[1].constData(), published.entries[0].constData());

    const FakeTimeEntry added = service.addTimeEntry({.description = QStringLiteral("Added on the web"),
                                                      .durationSeconds = 300,
                                                      .occurredAt = service.now().addSecs(60)});
    ASSERT_TRUE(waitUntil([&] { return holds(m.entryList(), QStringLiteral("Added on the web")); }));
    const std::size_t changedAt = published.entries.size() - 1;
    const QList<TimeEntry> changed = published.entries[changedAt];
    EXPECT_EQ(changed.size(), published.entries[0].size() + 1);
    EXPECT_EQ(changed.first().id, QString::number(added.id));
    EXPECT_EQ(changed.mid(1), published.entries[0]);

    ASSERT_TRUE(waitUntil([&] { return published.entries.size() >= changedAt + 2; }));
    EXPECT_EQ(published.entries[changedAt + 1], changed);
    EXPECT_EQ(m.entryList(), changed);
}

TEST_F(AppModelPollTest, ARunningTimerIsConvertedAfreshByEveryPoll)
{
    AppModel &m = signedInModel();
    service.setTimer({.description = QStringLiteral("Writing"), .accumulatedSeconds = 30, .running = true});
    Publications published(m);
    // A poll already under way may still bring the idle timer.
    const auto running = [&] {
        std::vector<TimerSession> sessions;
        std::copy_if(published.timers.begin(), published.timers.end(), std::back_inserter(sessions),
                     [](const TimerSession &session) { return session.running; });
        return sessions;
    };
    ASSERT_TRUE(waitUntil([&] { return running().size() >= 3; }));
    // Equal replies, yet each is converted when it arrives: its start is the
    // moment of the conversion.
    const std::vector<TimerSession> sessions = running();
    for (std::size_t i = 1; i < sessions.size(); ++i) {
        ASSERT_TRUE(sessions[i].startedAt && sessions[i - 1].startedAt);
        EXPECT_GT(*sessions[i].startedAt, *sessions[i - 1].startedAt);
    }
}

} // namespace
