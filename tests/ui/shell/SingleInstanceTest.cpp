/*
 * Tests the single-instance handshake over a local socket in a temporary folder: a second instance
 * asks the listening one to activate, a first launch finds no listener, a leftover socket file
 * does not block listening, and lines other than the activation request raise no signal.
 */
#include "ui/shell/SingleInstance.h"

#include <QFile>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class SingleInstanceTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_folder.isValid()); }
    QString socketPath() const { return m_folder.filePath(QStringLiteral("hourvane.socket")); }

private:
    QTemporaryDir m_folder;
};

}

TEST_F(SingleInstanceTest, ALaterLaunchAsksTheRunningOneForItsWindow)
{
    SingleInstance running(socketPath());
    ASSERT_TRUE(running.listen());
    QSignalSpy asked(&running, &SingleInstance::activationRequested);

    SingleInstance later(socketPath());
    EXPECT_TRUE(later.notifyRunningInstance());
    // The request arrives through the event loop, so the count is polled until it reaches one.
    QTRY_COMPARE(asked.count(), 1);
}

TEST_F(SingleInstanceTest, TheFirstLaunchFindsNobody)
{
    SingleInstance first(socketPath());
    EXPECT_FALSE(first.notifyRunningInstance());
    EXPECT_TRUE(first.listen());
}

TEST_F(SingleInstanceTest, ASocketLeftByACrashIsReplaced)
{
    // An ordinary empty file at the socket path, as a crashed instance would leave behind.
    QFile leftover(socketPath());
    ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
    leftover.close();

    SingleInstance instance(socketPath());
    EXPECT_FALSE(instance.notifyRunningInstance());
    EXPECT_TRUE(instance.listen());
}

TEST_F(SingleInstanceTest, OtherMessagesAreIgnored)
{
    SingleInstance running(socketPath());
    ASSERT_TRUE(running.listen());
    QSignalSpy asked(&running, &SingleInstance::activationRequested);
    QLocalSocket stranger;
    stranger.connectToServer(socketPath());
    ASSERT_TRUE(stranger.waitForConnected(1000));
    stranger.write("quit\nactivate\n");
    stranger.waitForBytesWritten(1000);
    // Both lines are read together: had the first counted, there would be two.
    QTRY_COMPARE(asked.count(), 1);
    EXPECT_EQ(asked.count(), 1);
}
