#pragma once

#include <QString>

namespace TestEnvironment {

// Points HOME, the XDG folders and QSettings at a fresh temporary folder so
// that no test can read or write the user's real data, settings or keyring.
// Call before the Q(Core)Application is created.
void isolateUserFolders();

// The temporary home made by isolateUserFolders().
QString homePath();

}
