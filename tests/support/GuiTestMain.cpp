#include "TestEnvironment.h"

#include <QApplication>
#include <QDir>

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    TestEnvironment::isolateUserFolders();
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Hourvane"));
    QCoreApplication::setApplicationName(QStringLiteral("Hourvane"));
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    QDir(TestEnvironment::homePath()).removeRecursively();
    return result;
}
