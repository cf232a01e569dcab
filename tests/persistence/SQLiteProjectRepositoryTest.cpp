/*
 * Tests SQLiteProjectRepository against a freshly migrated database file. It covers list order and
 * the archived filter, round trips of stored projects, archiving, the upsert rules for an existing
 * row, colour normalisation, removal and its effect on time entries, and failure when one row
 * cannot be decoded. Each test gets its own folder and queue from FileDatabaseTest. The repository
 * shares that queue, so raw SQL run through queue() sees the same rows.
 */
#include "persistence/SQLiteProjectRepository.h"
#include "persistence/SQLiteTimeEntryRepository.h"

#include "PersistenceTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Builds a project whose creation and update times are both 2024-01-01 09:00 UTC, so a test can
// tell a kept creation time from a replaced one.
Project project(const QString &id, const QString &name, std::optional<QDateTime> archivedAt = std::nullopt,
                const QString &colour = QStringLiteral("#112233"))
{
    return Project::make({.id = id,
                          .name = name,
                          .colorHex = colour,
                          .archivedAt = archivedAt,
                          .createdAt = utc(2024, 1, 1, 9),
                          .updatedAt = utc(2024, 1, 1, 9)});
}

} // namespace

class SQLiteProjectRepositoryTest : public FileDatabaseTest {
protected:
    void SetUp() override
    {
        // The base SetUp must run first: it opens and migrates the database whose shared queue the
        // repository is built on.
        FileDatabaseTest::SetUp();
        m_projects = std::make_unique<SQLiteProjectRepository>(sharedQueue());
    }
    std::unique_ptr<SQLiteProjectRepository> m_projects;
};

TEST_F(SQLiteProjectRepositoryTest, EmptyDatabaseAnswersNothing)
{
    // An empty table gives empty lists, and a missing id gives a successful nullopt rather than an
    // error.
    EXPECT_TRUE(m_projects->list().value().isEmpty());
    EXPECT_TRUE(m_projects->list(true).value().isEmpty());
    EXPECT_EQ(m_projects->find(QStringLiteral("none")).value(), std::nullopt);
}

TEST_F(SQLiteProjectRepositoryTest, ListsActiveByNameThenArchived)
{
    ASSERT_TRUE(m_projects->upsert(project(QStringLiteral("1"), QStringLiteral("beta"))));
    ASSERT_TRUE(m_projects->upsert(project(QStringLiteral("2"), QStringLiteral("Alpha"), utc(2024, 2, 1))));
    ASSERT_TRUE(m_projects->upsert(project(QStringLiteral("3"), QStringLiteral("alpha"))));

    // The default list and list(false) hold only active projects, ordered by name. list(true) puts
    // the archived Alpha after both active names, so archived projects follow active ones whatever
    // their names.
    EXPECT_EQ(fieldOf(m_projects->list().value(), &Project::name),
              (QStringList{QStringLiteral("alpha"), QStringLiteral("beta")}));
    EXPECT_EQ(fieldOf(m_projects->list(false).value(), &Project::name),
              (QStringList{QStringLiteral("alpha"), QStringLiteral("beta")}));
    EXPECT_EQ(fieldOf(m_projects->list(true).value(), &Project::name),
              (QStringList{QStringLiteral("alpha"), QStringLiteral("beta"), QStringLiteral("Alpha")}));
}

TEST_F(SQLiteProjectRepositoryTest, StoredProjectReadsBackEqual)
{
    // A millisecond-precise archive date must survive the round trip.
    const Project stored = project(QStringLiteral("p"), QStringLiteral("Site"), utc(2024, 3, 5, 14, 7, 9, 250));
    ASSERT_TRUE(m_projects->upsert(stored));
    EXPECT_EQ(m_projects->find(QStringLiteral("p")).value(), stored);
}

TEST_F(SQLiteProjectRepositoryTest, ArchiveSetsAndClearsTheDateAndStampsTheWrite)
{
    ASSERT_TRUE(m_projects->upsert(project(QStringLiteral("p"), QStringLiteral("Site"))));
    // The lower bound is one millisecond before the call, so an update stamp taken in that same
    // millisecond still passes.
    const QDateTime before = QDateTime::currentDateTimeUtc().addMSecs(-1);
    ASSERT_TRUE(m_projects->archive(QStringLiteral("p"), utc(2020, 6, 1)));
    Project archived = m_projects->find(QStringLiteral("p")).value().value();
    EXPECT_EQ(archived.archivedAt, utc(2020, 6, 1));
    EXPECT_GE(archived.updatedAt, before);
    EXPECT_TRUE(m_projects->list().value().isEmpty());

    // nullopt clears the archive date and returns the project to the active list.
    ASSERT_TRUE(m_projects->archive(QStringLiteral("p"), std::nullopt));
    EXPECT_EQ(m_projects->find(QStringLiteral("p")).value()->archivedAt, std::nullopt);
    EXPECT_EQ(m_projects->list().value().size(), 1);

    // Archiving or removing an unknown id still succeeds.
    EXPECT_TRUE(m_projects->archive(QStringLiteral("missing"), utc(2020, 6, 1)));
    EXPECT_TRUE(m_projects->remove(QStringLiteral("missing")));
}

TEST_F(SQLiteProjectRepositoryTest, UpsertKeepsCreationTimeAndTakesTheRest)
{
    ASSERT_TRUE(m_projects->upsert(project(QStringLiteral("p"), QStringLiteral("Old"))));
    // The second upsert offers a later creation time and a new name, colour, archive date and
    // update time. All but the creation time replace the stored values.
    Project changed = project(QStringLiteral("p"), QStringLiteral("New"), utc(2024, 5, 1), QStringLiteral("#aabbcc"));
    changed.createdAt = utc(2030, 1, 1);
    changed.updatedAt = utc(2024, 5, 2);
    ASSERT_TRUE(m_projects->upsert(changed));

    const Project stored = m_projects->find(QStringLiteral("p")).value().value();
    EXPECT_EQ(stored.createdAt, utc(2024, 1, 1, 9));
    EXPECT_EQ(stored.name, QStringLiteral("New"));
    EXPECT_EQ(stored.colorHex, QStringLiteral("#AABBCC"));
    EXPECT_EQ(stored.archivedAt, utc(2024, 5, 1));
    EXPECT_EQ(stored.updatedAt, utc(2024, 5, 2));
}

TEST_F(SQLiteProjectRepositoryTest, ColourIsStoredNormalised)
{
    struct Case {
        const char *field;
        const char *stored;
        const char *readBack;
    };
    // Each case overwrites the same row p. Lower-case hex is stored in capitals. Both red and the
    // empty text are stored as #ff7143 in lower case and read back in capitals, so reading also
    // upper-cases the column.
    const Case cases[] = {
        {"#abcdef", "#ABCDEF", "#ABCDEF"},
        {"red", "#ff7143", "#FF7143"},
        {"", "#ff7143", "#FF7143"},
    };
    for (const Case &c : cases) {
        Project p = project(QStringLiteral("p"), QStringLiteral("P"));
        p.colorHex = QString::fromUtf8(c.field); // set after the initialiser, as a caller may
        ASSERT_TRUE(m_projects->upsert(p));
        // Reads the column directly, to see the text exactly as written, before the repository
        // converts it.
        auto text = queue().read(
            [](Database &db) { return db.fetchOne(QStringLiteral("SELECT color_hex FROM projects WHERE id = 'p'")); });
        EXPECT_EQ(text.value()->get<QString>(QStringLiteral("color_hex")).value(), QString::fromUtf8(c.stored));
        EXPECT_EQ(m_projects->find(QStringLiteral("p")).value()->colorHex, QString::fromUtf8(c.readBack));
    }
}

TEST_F(SQLiteProjectRepositoryTest, DeleteLeavesEntriesWithoutProject)
{
    ASSERT_TRUE(m_projects->upsert(project(QStringLiteral("p"), QStringLiteral("P"))));
    SQLiteTimeEntryRepository entries(sharedQueue());
    // An entry tied to project p, with a duration and no start or end time.
    ASSERT_TRUE(entries.upsert(TimeEntry{.id = QStringLiteral("e"),
                                         .projectID = QStringLiteral("p"),
                                         .startedAt = std::nullopt,
                                         .endedAt = std::nullopt,
                                         .durationSeconds = 60,
                                         .occurredAt = utc(2024, 1, 1)}));
    // Removing the project keeps the entry but clears its project link.
    ASSERT_TRUE(m_projects->remove(QStringLiteral("p")));
    EXPECT_EQ(m_projects->find(QStringLiteral("p")).value(), std::nullopt);
    const QList<TimeEntry> left = entries.recent(std::nullopt).value();
    ASSERT_EQ(left.size(), 1);
    EXPECT_EQ(left[0].projectID, std::nullopt);
}

TEST_F(SQLiteProjectRepositoryTest, UnreadableRowFailsTheWholeList)
{
    ASSERT_TRUE(m_projects->upsert(project(QStringLiteral("good"), QStringLiteral("Good"))));
    // Raw SQL goes around the repository and stores a created_at text that no date conversion
    // accepts.
    ASSERT_EQ(failureOf(QStringLiteral("INSERT INTO projects (id, name, color_hex, created_at, updated_at) "
                                       "VALUES ('bad', 'Bad', '#112233', 'last week', '2024-01-01')")),
              QString());
    // One bad row fails the whole list, and the error names the column that could not be read.
    auto listed = m_projects->list();
    ASSERT_FALSE(listed.hasValue());
    ASSERT_NE(listed.error().rowDecodingError(), nullptr);
    EXPECT_EQ(listed.error().rowDecodingError()->column, QStringLiteral("created_at"));
}
