#pragma once

#include <QString>

// A fresh random (version 4) UUID in its 36-character text form, letters
// upper case: the id of every record made on this machine.
QString newRecordID();
