#pragma once

#include "backup/BackupError.h"
#include "backup/DesktopBackup.h"
#include "backup/LegacyExport.h"
#include "domain/Expected.h"

#include <QByteArray>
#include <QDateTime>

#include <memory>

class LocalDatabaseQueue;
class ProjectRepository;
class TimeEntryRepository;
class TagRepository;
class SettingsRepository;

// Writes the whole local database as a backup file or a legacy export, and
// merges either kind of file back in. A merge is one write transaction: all of
// it lands or nothing does. Everything is synchronous; the caller waits for
// the database queue.
//
// The repositories are borrowed: whoever creates the service keeps them alive
// for as long as the service lives.
class BackupService {
public:
    BackupService(std::shared_ptr<LocalDatabaseQueue> dbQueue, ProjectRepository &projectRepository,
                  TimeEntryRepository &entryRepository, TagRepository &tagRepository,
                  SettingsRepository &settingsRepository);

    // Every project (archived ones last), entry (newest first), tag, link and
    // timer session, and the settings record (its defaults when none is stored).
    Expected<QByteArray, BackupError> exportBackup(const QDateTime &now = QDateTime::currentDateTimeUtc()) const;
    // Every project and entry, each entry with the tags linked to it.
    Expected<QByteArray, BackupError> exportLegacy() const;
    // Merges a backup file or, when the bytes are no backup file, a legacy
    // export. Nothing is deleted: rows the file does not mention stay. Fails
    // with the legacy reader's error when the bytes are neither, or with the
    // merge's first error, after which the database is as it was.
    Expected<void, BackupError> restore(const QByteArray &data) const;

private:
    Expected<DesktopBackup, BackupError> loadBackup(const QDateTime &now) const;
    Expected<LegacyExport, BackupError> loadLegacy() const;
    Expected<void, BackupError> merge(const DesktopBackup &document) const;
    Expected<void, BackupError> merge(const LegacyExport &document) const;

    std::shared_ptr<LocalDatabaseQueue> m_dbQueue;
    ProjectRepository &m_projectRepository;
    TimeEntryRepository &m_entryRepository;
    TagRepository &m_tagRepository;
    SettingsRepository &m_settingsRepository;
};
