/*
 * Checks Project::make and Tag::make. Each gives a fresh upper-case version 4 UUID unless an id is
 * passed, stamps both times from the current UTC clock, and normalises the colour. A six-digit
 * #rrggbb colour is upper-cased, any other text falls back to a lower-case default, and leaving
 * the colour out gives the upper-case default. Assigning the field later, and reading it from
 * JSON, keep the text as given, and JSON round trips keep whole-millisecond dates.
 */
#include "domain/Project.h"
#include "domain/Tag.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// Eight-four-four-four-twelve upper-case hex digits, with version digit 4 and a variant digit of
// 8, 9, A or B.
const QRegularExpression upperCaseUuid(
    QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}$"));

TEST(ProjectTest, ProjectFromANameAloneHasAFreshIdAndTheDefaultColour)
{
    // The bounds taken around make() check that both stamps come from the clock during the call,
    // with createdAt not after updatedAt.
    const QDateTime before = QDateTime::currentDateTimeUtc();
    const Project project = Project::make({.name = QStringLiteral("Website"), .archivedAt = std::nullopt});
    const QDateTime after = QDateTime::currentDateTimeUtc();

    EXPECT_TRUE(upperCaseUuid.match(project.id).hasMatch()) << project.id.toStdString();
    EXPECT_EQ(project.name, QStringLiteral("Website"));
    EXPECT_EQ(project.colorHex, QStringLiteral("#FF7143"));
    EXPECT_FALSE(project.archivedAt.has_value());
    EXPECT_FALSE(project.isArchived());
    EXPECT_LE(before, project.createdAt);
    EXPECT_LE(project.createdAt, project.updatedAt);
    EXPECT_LE(project.updatedAt, after);
}

TEST(ProjectTest, ProjectsFromTheSameNameDiffer)
{
    const Project first = Project::make({.name = QStringLiteral("Website"), .archivedAt = std::nullopt});
    const Project second = Project::make({.name = QStringLiteral("Website"), .archivedAt = std::nullopt});
    EXPECT_NE(first.id, second.id);
    // Records compare by every field, so a differing id alone makes them unequal.
    EXPECT_NE(first, second);
}

struct ColourCase {
    QString given;
    QString project;
    QString tag;
};

TEST(ProjectTest, InitialisersNormaliseTheColourWithTheirOwnFallback)
{
    // Each row gives an input colour, then what Project and Tag hold. Three digits, a leading
    // space or a colour name all count as invalid, and the project fallback differs from the
    // tag's.
    const ColourCase cases[] = {
        {"#a1b2c3", "#A1B2C3", "#A1B2C3"},
        {"red", "#ff7143", "#64748b"},
        {"", "#ff7143", "#64748b"},
        {"#fff", "#ff7143", "#64748b"},
        {" #a1b2c3", "#ff7143", "#64748b"},
        {"#64748B", "#64748B", "#64748B"},
    };
    for (const ColourCase &c : cases) {
        EXPECT_EQ(Project::make({.name = "P", .colorHex = c.given, .archivedAt = std::nullopt}).colorHex, c.project) << c.given.toStdString();
        EXPECT_EQ(Tag::make({.name = "T", .colorHex = c.given}).colorHex, c.tag) << c.given.toStdString();
    }
    EXPECT_EQ(Tag::make({.name = "T"}).colorHex, QStringLiteral("#64748B"));
}

TEST(ProjectTest, InvalidColourAndDefaultColourDifferOnlyInLetterCase)
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // Both share id and times, so only the colour text differs: #ff7143 from invalid input against
    // #FF7143 from no input, and equality respects letter case.
    const Project red = Project::make({.id = "P1", .name = "P", .colorHex = "red", .archivedAt = std::nullopt, .createdAt = now, .updatedAt = now});
    const Project plain = Project::make({.id = "P1", .name = "P", .archivedAt = std::nullopt, .createdAt = now, .updatedAt = now});
    EXPECT_EQ(red.colorHex, QStringLiteral("#ff7143"));
    EXPECT_EQ(plain.colorHex, QStringLiteral("#FF7143"));
    EXPECT_NE(red, plain);
}

TEST(ProjectTest, AssigningAColourStoresItUnchanged)
{
    Project project = Project::make({.name = "P", .archivedAt = std::nullopt});
    project.colorHex = QStringLiteral("red");
    EXPECT_EQ(project.colorHex, QStringLiteral("red"));
}

TEST(ProjectTest, ArchivedExactlyWhenThereIsAnArchiveTime)
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    for (const std::optional<QDateTime> &archivedAt :
         {std::optional<QDateTime>(now), std::optional<QDateTime>(now.addYears(5)),
          std::optional<QDateTime>(QDateTime::fromMSecsSinceEpoch(0, Qt::UTC))}) {
        // Any archive time counts, even the epoch instant or one five years ahead.
        EXPECT_TRUE(Project::make({.name = "P", .archivedAt = archivedAt}).isArchived());
    }
    EXPECT_FALSE(Project::make({.name = "P", .archivedAt = std::nullopt}).isArchived());
}

TEST(ProjectTest, JsonKeysLeaveOutTheMissingArchiveTime)
{
    Project project = Project::make({.name = "P", .archivedAt = std::nullopt});
    // keys() comes back sorted, and archived_at is absent while archivedAt is empty.
    EXPECT_EQ(project.toJson().keys(), (QStringList{"color_hex", "created_at", "id", "name", "updated_at"}));
    project.archivedAt = QDateTime::currentDateTimeUtc();
    EXPECT_TRUE(project.toJson().contains(QStringLiteral("archived_at")));
}

TEST(ProjectTest, ReadingKeepsTheColourAsWritten)
{
    const QDateTime at = QDateTime::fromMSecsSinceEpoch(1'700'000'000'000, Qt::UTC);
    const Tag made = Tag::make({.id = "T1", .name = "t", .colorHex = "#abcdef", .createdAt = at, .updatedAt = at});
    QJsonObject object = made.toJson();
    // Puts lower-case text where toJson wrote the upper-cased #ABCDEF, so the read can only match
    // it by not normalising.
    object.insert(QStringLiteral("color_hex"), QStringLiteral("#abcdef"));
    const Expected<Tag, DecodingError> read = Tag::fromJson(object);
    ASSERT_TRUE(read.hasValue());
    EXPECT_EQ(read->colorHex, QStringLiteral("#abcdef"));
    EXPECT_EQ(read->toJson().value(QStringLiteral("color_hex")).toString(), QStringLiteral("#abcdef"));
    EXPECT_EQ(made.colorHex, QStringLiteral("#ABCDEF"));
    EXPECT_NE(*read, made);
}

TEST(ProjectTest, WholeMillisecondDatesSurviveTheJsonForm)
{
    const QDateTime at = QDateTime::fromMSecsSinceEpoch(1'709'647'629'250, Qt::UTC);
    // updatedAt is one millisecond later than the other dates, so a read that swapped or dropped a
    // date would not compare equal.
    const Project project = Project::make({.name = "P", .archivedAt = at, .createdAt = at, .updatedAt = at.addMSecs(1)});
    const Expected<Project, DecodingError> read = Project::fromJson(project.toJson());
    ASSERT_TRUE(read.hasValue());
    EXPECT_EQ(*read, project);
    EXPECT_EQ(qHash(*read), qHash(project));
}

} // namespace
