/*
 * Checks how a DatabaseError builds its description from code, message and statement, that its
 * result code keeps only the primary code, and that a StoreError holds one kind of error and
 * exposes only that kind.
 */
#include "persistence/DatabaseError.h"
#include "persistence/StoreError.h"

#include <gtest/gtest.h>

TEST(DatabaseErrorTest, DescriptionShowsOnlyWhatSQLiteGave)
{
    struct Case {
        DatabaseError error;
        const char *expected;
    };
    // Each part is left out when empty. The statement loses surrounding whitespace and semicolons
    // but keeps its inner line breaks. An extended code is shown as its primary one, so 2067 shows
    // as 19.
    const Case cases[] = {
        {{2067, QStringLiteral("UNIQUE constraint failed: tags.name"),
          QStringLiteral("  INSERT INTO tags (name) VALUES (?);\n")},
         "SQLite error 19: UNIQUE constraint failed: tags.name - while executing `INSERT INTO tags (name) VALUES (?)`"},
        {{26, QStringLiteral("file is not a database"), QString()}, "SQLite error 26: file is not a database"},
        {{14, QString(), QString()}, "SQLite error 14"},
        {{1, QString(), QStringLiteral("SELECT 1")}, "SQLite error 1 - while executing `SELECT 1`"},
        {{1, QStringLiteral("m"), QStringLiteral(";; SELECT\n  1 ;\t")},
         "SQLite error 1: m - while executing `SELECT\n  1`"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.error.description(), QString::fromUtf8(c.expected));
}

TEST(DatabaseErrorTest, PrimaryCodeIsTheLowEightBits)
{
    // 787 is 3 × 256 + 19, so keeping the low eight bits gives 19. A code already below 256 passes
    // through unchanged.
    EXPECT_EQ((DatabaseError{787, {}, {}}).resultCode(), 19);
    EXPECT_EQ((DatabaseError{19, {}, {}}).resultCode(), 19);
}

TEST(DatabaseErrorTest, StoreErrorKeepsWhatItHolds)
{
    // Built from a database error, the StoreError answers null for the repository accessor and
    // reuses the database error's own description.
    const StoreError database(DatabaseError{19, QStringLiteral("x"), {}});
    ASSERT_NE(database.databaseError(), nullptr);
    EXPECT_EQ(database.repositoryError(), nullptr);
    EXPECT_EQ(database.description(), QStringLiteral("SQLite error 19: x"));

    const StoreError refusal(RepositoryError{RepositoryError::invalidDuration});
    ASSERT_NE(refusal.repositoryError(), nullptr);
    EXPECT_EQ(*refusal.repositoryError(), RepositoryError{RepositoryError::invalidDuration});
    EXPECT_FALSE(refusal.description().isEmpty());
}
