#include "domain/RecordID.h"

#include <QUuid>

QString newRecordID()
{
    // QUuid prints lower case; the ids are upper case.
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}
