/*
 * Tests the tag repository against a file database holding one time entry "e" and three tags. It
 * checks that list sorts by name ignoring case and that setTags replaces an entry's links as a
 * whole. It also checks that setTags drops duplicate ids and leaves the earlier links untouched
 * when any insert fails. Names must be unique by exact text, upsert normalises colours and keeps
 * the stored creation time, and deleting a tag removes its links at the schema level. Tag and
 * entry repositories share one queue, so links can refer to the entry made in SetUp.
 */
#include "persistence/SQLiteTagRepository.h"
#include "persistence/SQLiteTimeEntryRepository.h"

#include "PersistenceTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Creation and update times are fixed at 2024-01-01 so a later upsert can be checked for keeping
// the original creation time.
Tag tag(const QString &id, const QString &name, const QString &colour = QStringLiteral("#112233"))
{
    return Tag::make(
        {.id = id, .name = name, .colorHex = colour, .createdAt = utc(2024, 1, 1), .updatedAt = utc(2024, 1, 1)});
}

} // namespace

class SQLiteTagRepositoryTest : public FileDatabaseTest {
protected:
    void SetUp() override
    {
        FileDatabaseTest::SetUp();
        m_tags = std::make_unique<SQLiteTagRepository>(sharedQueue());
        // Entry "e" must exist before any link is set, because time_entry_tags refers to it by
        // foreign key.
        SQLiteTimeEntryRepository entries(sharedQueue());
        ASSERT_TRUE(entries.upsert(TimeEntry{.id = QStringLiteral("e"),
                                             .projectID = std::nullopt,
                                             .startedAt = std::nullopt,
                                             .endedAt = std::nullopt,
                                             .durationSeconds = 60,
                                             .occurredAt = utc(2024, 1, 1)}));
        // Tags are inserted in id order a, b, c, which differs from name order, so list has to
        // sort them itself.
        for (const Tag &t :
             {tag(QStringLiteral("a"), QStringLiteral("beta")), tag(QStringLiteral("b"), QStringLiteral("Alpha")),
              tag(QStringLiteral("c"), QStringLiteral("gamma"))})
            ASSERT_TRUE(m_tags->upsert(t));
    }
    std::unique_ptr<SQLiteTagRepository> m_tags;
};

TEST_F(SQLiteTagRepositoryTest, ListsByNameIgnoringCase)
{
    EXPECT_EQ(fieldOf(m_tags->list().value(), &Tag::name),
              (QStringList{QStringLiteral("Alpha"), QStringLiteral("beta"), QStringLiteral("gamma")}));
}

TEST_F(SQLiteTagRepositoryTest, SetTagsLinksEachIdOnceAndReplacesEarlierLinks)
{
    ASSERT_TRUE(m_tags->setTags({QStringLiteral("c")}, QStringLiteral("e")));
    // The duplicate "a" is linked only once, and the earlier link to "c" is gone, leaving exactly
    // two link rows.
    ASSERT_TRUE(m_tags->setTags({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("a")}, QStringLiteral("e")));
    EXPECT_EQ(fieldOf(m_tags->tags(QStringLiteral("e")).value(), &Tag::name),
              (QStringList{QStringLiteral("Alpha"), QStringLiteral("beta")}));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) AS n FROM time_entry_tags")), 2);

    // An empty id list removes every link of the entry.
    ASSERT_TRUE(m_tags->setTags({}, QStringLiteral("e")));
    EXPECT_TRUE(m_tags->tags(QStringLiteral("e")).value().isEmpty());
}

TEST_F(SQLiteTagRepositoryTest, FailedSetTagsKeepsTheEarlierLinks)
{
    ASSERT_TRUE(m_tags->setTags({QStringLiteral("a")}, QStringLiteral("e")));
    // "nope" is no tag, so the insert fails the foreign key check; the test requires the whole
    // replacement to be undone, keeping the earlier link to "a" (named "beta") and not the new one
    // to "b".
    auto refused = m_tags->setTags({QStringLiteral("b"), QStringLiteral("nope")}, QStringLiteral("e"));
    ASSERT_FALSE(refused.hasValue());
    EXPECT_EQ(refused.error().description(),
              QStringLiteral("SQLite error 19: FOREIGN KEY constraint failed - while executing "
                             "`INSERT OR IGNORE INTO time_entry_tags (time_entry_id, tag_id) VALUES (?, ?)`"));
    EXPECT_EQ(fieldOf(m_tags->tags(QStringLiteral("e")).value(), &Tag::name), QStringList{QStringLiteral("beta")});

    // An entry id that doesn't exist is refused as well.
    EXPECT_FALSE(m_tags->setTags({QStringLiteral("a")}, QStringLiteral("no entry")).hasValue());
}

TEST_F(SQLiteTagRepositoryTest, NamesAreUniqueByExactText)
{
    auto refused = m_tags->upsert(tag(QStringLiteral("d"), QStringLiteral("beta")));
    ASSERT_FALSE(refused.hasValue());
    EXPECT_TRUE(refused.error().description().startsWith(
        QStringLiteral("SQLite error 19: UNIQUE constraint failed: tags.name - while executing `INSERT INTO tags")));
    // "Beta" differs from the stored "beta" only in case and is accepted, so the unique constraint
    // compares exact text.
    EXPECT_TRUE(m_tags->upsert(tag(QStringLiteral("d"), QStringLiteral("Beta"))));
}

TEST_F(SQLiteTagRepositoryTest, ColourIsStoredNormalisedAndUpsertKeepsCreationTime)
{
    Tag odd = tag(QStringLiteral("a"), QStringLiteral("beta"));
    // "teal" is not a hex colour; the row ends up holding lowercase "#64748b", while reading
    // through the repository gives it back in uppercase.
    odd.colorHex = QStringLiteral("teal");
    // The 2030 creation time on the update is ignored; the stored 2024 value is kept.
    odd.createdAt = utc(2030, 1, 1);
    ASSERT_TRUE(m_tags->upsert(odd));
    auto stored = queue().read(
        [](Database &db) { return db.fetchOne(QStringLiteral("SELECT color_hex FROM tags WHERE id = 'a'")); });
    EXPECT_EQ(stored.value()->get<QString>(QStringLiteral("color_hex")).value(), QStringLiteral("#64748b"));
    // In name order Alpha, beta, gamma, index 1 is tag "a".
    const Tag read = m_tags->list().value().at(1);
    EXPECT_EQ(read.colorHex, QStringLiteral("#64748B"));
    EXPECT_EQ(read.createdAt, utc(2024, 1, 1));
}

TEST_F(SQLiteTagRepositoryTest, DeletingATagRemovesItsLinks)
{
    ASSERT_TRUE(m_tags->setTags({QStringLiteral("a"), QStringLiteral("b")}, QStringLiteral("e")));
    // The delete is raw SQL outside the repository, so the link's removal comes from the schema
    // itself.
    ASSERT_EQ(failureOf(QStringLiteral("DELETE FROM tags WHERE id = 'a'")), QString());
    EXPECT_EQ(fieldOf(m_tags->tags(QStringLiteral("e")).value(), &Tag::name), QStringList{QStringLiteral("Alpha")});
}
