#include "TestEnvironment.h"

#include <QCoreApplication>
#include <QDir>

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    TestEnvironment::isolateUserFolders();
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Hourvane"));
    QCoreApplication::setApplicationName(QStringLiteral("Hourvane"));
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    QDir(TestEnvironment::homePath()).removeRecursively();
    return result;
}
