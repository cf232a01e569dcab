/*
 * Tests AppModel's backup export and import through file panels. The fixture's panels object
 * supplies the save or open path, with no path standing for a cancelled panel, and records the
 * names it is offered and how often it is opened. seedLocalDatabase writes known rows into a
 * SQLite file through the repositories before a model is started on that file. Export tests read
 * the written file back; the import test exports from one seeded database and imports into a model
 * over another. SignalLog records which properties notified, in order.
 */
#include "AppModelTestSupport.h"

#include "persistence/AppDatabase.h"
#include "persistence/SQLiteProjectRepository.h"
#include "persistence/SQLiteSettingsRepository.h"
#include "persistence/SQLiteTagRepository.h"
#include "persistence/SQLiteTimeEntryRepository.h"
#include "persistence/SQLiteTimerRepository.h"

#include <QFile>

namespace {

class AppModelBackupPanelsTest : public AppModelFixture {
protected:
    void SetUp() override
    {
        AppModelFixture::SetUp();
        // Sets an hour between polls.
        pollInterval = std::chrono::hours(1);
        // A file-backed database in the fixture's temporary folder, so that seedLocalDatabase can
        // write it before the model opens it.
        databasePath = folder.filePath(QStringLiteral("hourvane.sqlite"));
    }

    // Two projects (one archived), an entry, a tag, a running timer and
    // settings with the week starting on Sunday.
    void seedLocalDatabase(const QString &path)
    {
        // Each repository below works on this database's queue. An ASSERT failure returns only
        // from this helper.
        auto database = AppDatabase::open(path);
        ASSERT_TRUE(database.hasValue());
        const auto &queue = database.value().dbQueue();
        const QDateTime time = QDateTime::fromString(QStringLiteral("2026-03-02T09:00:00.000Z"), Qt::ISODateWithMs);
        Project active = Project::make({.id = QStringLiteral("P-1"), .name = QStringLiteral("Local active"),
                                        .colorHex = QStringLiteral("#112233"), .archivedAt = std::nullopt,
                                        .createdAt = time, .updatedAt = time});
        // The archived copy differs only in id, name and archivedAt. It is written first, yet the
        // import test expects the active project first, so the list order is not the order of
        // insertion.
        Project archived = active;
        archived.id = QStringLiteral("P-2");
        archived.name = QStringLiteral("Local archived");
        archived.archivedAt = time;
        ASSERT_TRUE(SQLiteProjectRepository(queue).upsert(archived).hasValue());
        ASSERT_TRUE(SQLiteProjectRepository(queue).upsert(active).hasValue());
        TimeEntry entry;
        entry.id = QStringLiteral("E-1");
        entry.projectID = active.id;
        entry.description = QStringLiteral("Local entry");
        entry.durationSeconds = 600;
        entry.occurredAt = time;
        entry.createdAt = time;
        entry.updatedAt = time;
        ASSERT_TRUE(SQLiteTimeEntryRepository(queue).upsert(entry).hasValue());
        Tag tag;
        tag.id = QStringLiteral("T-1");
        tag.name = QStringLiteral("local-tag");
        tag.colorHex = QStringLiteral("#445566");
        tag.createdAt = time;
        tag.updatedAt = time;
        ASSERT_TRUE(SQLiteTagRepository(queue).upsert(tag).hasValue());
        // A running timer with a start time; after import, the test checks only that it is
        // running.
        TimerSession timer;
        timer.running = true;
        timer.description = QStringLiteral("Local timer");
        timer.startedAt = time;
        timer.updatedAt = time;
        ASSERT_TRUE(SQLiteTimerRepository(queue).upsert(timer).hasValue());
        AppSettings settings;
        // Sunday differs from the Monday default seen at start-up, so the import test can tell
        // that settings came across.
        settings.weekStart = WeekStart::sunday;
        settings.updatedAt = time;
        ASSERT_TRUE(SQLiteSettingsRepository(queue).save(settings).hasValue());
    }

    QByteArray fileContents(const QString &path) const
    {
        QFile file(path);
        // An unreadable or missing file gives an empty array, so the contains checks fail instead
        // of the test stopping.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

TEST_F(AppModelBackupPanelsTest, ExportWritesTheChosenDocumentAndReloadsNothing)
{
    struct Case {
        bool legacy;
        QString proposedName;
        QByteArray marker;
    };
    // Each case pairs the flag passed to exportBackupWithPanel with the name the panel should
    // offer and a key expected in that format's output.
    const Case cases[] = {
        {false, QStringLiteral("hourvane-backup.json"), QByteArrayLiteral("\"schema_version\"")},
        {true, QStringLiteral("hourvane-legacy-export.json"), QByteArrayLiteral("\"projectId\"")},
    };
    // Seeds the file the fixture will open, before signedInModel starts the model on it.
    seedLocalDatabase(*databasePath);
    AppModel &m = signedInModel();
    // The service's projects. After export they must still be what the model publishes.
    const QList<Project> serviceProjects = m.projectList();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.proposedName.toStdString());
        const QString target = folder.filePath(c.proposedName);
        panels->savePath = target;
        // An error set beforehand makes its clearing observable as the only notification.
        m.setErrorMessage(QStringLiteral("earlier failure"));
        SignalLog log(m);
        m.exportBackupWithPanel(c.legacy);

        EXPECT_EQ(panels->proposedNames.last(), c.proposedName);
        const QByteArray written = fileContents(target);
        // The seeded project name appearing in the file shows the export read the local database.
        EXPECT_TRUE(written.contains("Local active"));
        EXPECT_TRUE(written.contains(c.marker));
        // The published state stays the service's: an export changes nothing.
        EXPECT_EQ(log.names, QStringList{QStringLiteral("errorMessage")});
        EXPECT_EQ(m.errorMessage(), std::nullopt);
        EXPECT_EQ(m.projectList(), serviceProjects);
    }
}

TEST_F(AppModelBackupPanelsTest, ExportThatCannotWriteShowsWhyAndKeepsThePublishedState)
{
    AppModel &m = signedInModel();
    // The folder does not exist, so the write fails, and the message must name the file.
    panels->savePath = folder.filePath(QStringLiteral("missing-folder/backup.json"));
    m.exportBackupWithPanel();
    ASSERT_TRUE(m.errorMessage().has_value());
    EXPECT_TRUE(m.errorMessage()->contains(QStringLiteral("backup.json")));
    EXPECT_FALSE(m.projectList().isEmpty());
}

TEST_F(AppModelBackupPanelsTest, ImportMergesTheFileAndReloadsEverythingFromTheLocalDatabase)
{
    for (const bool legacy : {false, true}) {
        SCOPED_TRACE(legacy ? "legacy" : "backup");
        // Export a seeded database to a file...
        const QString source = folder.filePath(legacy ? QStringLiteral("source-legacy.sqlite") : QStringLiteral("source.sqlite"));
        seedLocalDatabase(source);
        // The next startModel opens the seeded source database.
        databasePath = source;
        startModel();
        const QString file = folder.filePath(QStringLiteral("import.json"));
        panels->savePath = file;
        model->exportBackupWithPanel(legacy);
        ASSERT_EQ(model->errorMessage(), std::nullopt);
        // The exporting model is destroyed before a model is started over the empty target.
        model.reset();

        // ...and import it into a model over an empty database.
        databasePath = folder.filePath(legacy ? QStringLiteral("target-legacy.sqlite") : QStringLiteral("target.sqlite"));
        AppModel &m = startModel();
        m.setErrorMessage(QStringLiteral("earlier failure"));
        panels->openPath = file;
        SignalLog log(m);
        m.importBackupWithPanel();

        EXPECT_EQ(m.errorMessage(), std::nullopt);
        // Import republishes each list and value in this order and ends by clearing the error
        // message.
        EXPECT_EQ(log.names, (QStringList{QStringLiteral("projectList"), QStringLiteral("entryList"),
                                          QStringLiteral("tagList"), QStringLiteral("timerSession"),
                                          QStringLiteral("appSettings"), QStringLiteral("errorMessage")}));
        ASSERT_EQ(m.projectList().size(), 2);
        EXPECT_EQ(m.projectList()[0].name, QStringLiteral("Local active"));
        EXPECT_EQ(m.projectList()[1].name, QStringLiteral("Local archived"));
        ASSERT_EQ(m.entryList().size(), 1);
        EXPECT_EQ(m.entryList()[0].description, QStringLiteral("Local entry"));
        // The legacy document brings over only projects and entries.
        if (!legacy) {
            // Only the backup document carries the tags without entries, the timer and the settings.
            EXPECT_EQ(m.tagList().size(), 1);
            EXPECT_TRUE(m.timerSession().running);
            EXPECT_EQ(m.appSettings().weekStart, WeekStart::sunday);
        }
        model.reset();
    }
}

TEST_F(AppModelBackupPanelsTest, CancellingEitherPanelChangesNothing)
{
    AppModel &m = signedInModel();
    m.setErrorMessage(QStringLiteral("keep me"));
    const QList<Project> projects = m.projectList();
    SignalLog log(m);
    // A reset path stands for a cancelled panel.
    panels->savePath.reset();
    panels->openPath.reset();

    m.exportBackupWithPanel();
    m.exportBackupWithPanel(true);
    m.importBackupWithPanel();

    // Both save panels and the open panel were shown, yet nothing notified and the earlier error
    // stays.
    EXPECT_EQ(panels->proposedNames.size(), 2);
    EXPECT_EQ(panels->openCount, 1);
    EXPECT_TRUE(log.names.isEmpty());
    EXPECT_EQ(m.errorMessage(), QStringLiteral("keep me"));
    EXPECT_EQ(m.projectList(), projects);
}

TEST_F(AppModelBackupPanelsTest, ImportingAFileThatIsNeitherDocumentChangesNothing)
{
    seedLocalDatabase(*databasePath);
    AppModel &m = signedInModel();
    const QList<Project> projects = m.projectList();
    const QString file = folder.filePath(QStringLiteral("other.json"));
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        // Valid JSON that matches neither document format.
        out.write(R"({"hello": "world"})");
    }
    panels->openPath = file;
    SignalLog log(m);
    m.importBackupWithPanel();

    ASSERT_TRUE(m.errorMessage().has_value());
    EXPECT_FALSE(m.errorMessage()->isEmpty());
    EXPECT_EQ(log.names, QStringList{QStringLiteral("errorMessage")});
    EXPECT_EQ(m.projectList(), projects);

    // The database is as it was: a later reload shows the seeded rows only.
    ASSERT_TRUE(m.refresh().hasValue());
    EXPECT_EQ(m.projectList().size(), 2);
}

} // namespace
