#include "app/AppModel.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The child re-runs this test from the start in a fresh process, so the
// broken database file is made there too.
TEST(AppModelStartupFailureTest, ADatabaseFileThatIsNotSQLiteEndsTheProcessWithStatusOne)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("hourvane.sqlite"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(4096, 'x'));
    }
    AppModelOptions options;
    options.databasePath = path;
    options.userDefaultsPath = folder.filePath(QStringLiteral("defaults.ini"));
    EXPECT_EXIT(AppModel::createOrExit(options), ::testing::ExitedWithCode(1),
                "Unable to initialize Hourvane database: .+");
}

TEST(AppModelStartupFailureTest, CreateReportsTheFailureWithoutEndingTheProcess)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // A folder where the database file should be cannot be opened as one.
    AppModelOptions options;
    options.databasePath = folder.path();
    options.userDefaultsPath = folder.filePath(QStringLiteral("defaults.ini"));
    auto model = AppModel::create(options);
    ASSERT_FALSE(model.hasValue());
    EXPECT_TRUE(model.error().description().startsWith(QStringLiteral("Unable to initialize Hourvane database: ")));
    EXPECT_GT(model.error().reason.size(), 0);
}

} // namespace
