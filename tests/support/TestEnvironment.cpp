/*
 * Makes one fresh temporary folder per test process and points HOME, the XDG folders and
 * QSettings' user scope into it; homePath() returns that folder so it can be removed after the
 * run.
 */
#include "TestEnvironment.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {
std::string g_home;
}

namespace TestEnvironment {

void isolateUserFolders()
{
    std::string pattern = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/hourvane-test-XXXXXX";
    // mkdtemp fills in the six X characters in place, which is why the pattern is a writable
    // buffer; a failure aborts before any test could reach the real folders.
    char *made = ::mkdtemp(pattern.data());
    if (!made)
        std::abort();
    g_home = made;
    ::setenv("HOME", g_home.c_str(), 1);
    ::setenv("XDG_DATA_HOME", (g_home + "/data").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (g_home + "/config").c_str(), 1);
    ::setenv("XDG_CACHE_HOME", (g_home + "/cache").c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", g_home.c_str(), 1);
    ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
    QStandardPaths::setTestModeEnabled(true);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(g_home + "/config"));
}

QString homePath()
{
    return QString::fromStdString(g_home);
}

}
