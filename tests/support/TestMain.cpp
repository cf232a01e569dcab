#include "TestEnvironment.h"

#include <QDir>

#include <gtest/gtest.h>

// Built twice: once with QCoreApplication for the suites below the UI, once
// with QApplication (HOURVANE_GUI_TESTS) for the widget suites.
#ifdef HOURVANE_GUI_TESTS
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif

int main(int argc, char **argv)
{
    TestEnvironment::isolateUserFolders();
#ifdef HOURVANE_GUI_TESTS
    // Widget tests never need a real display; CTest's test discovery runs
    // without the tests' environment, so the platform is chosen here too.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    TestApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Hourvane"));
    QCoreApplication::setApplicationName(QStringLiteral("Hourvane"));
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    QDir(TestEnvironment::homePath()).removeRecursively();
    return result;
}
