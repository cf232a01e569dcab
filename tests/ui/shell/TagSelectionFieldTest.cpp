/*
 * Tests the tag picker: its menu offers "No Tag" and then the tags in the order given, not sorted
 * by id, with ampersands doubled for the menu; each choice updates the title and emits once, and
 * an unknown id shows the placeholder.
 */
#include "SelectionFieldTestSupport.h"

#include "ui/shell/TagSelectionField.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

Tag tag(const char *id, const char *name)
{
    return Tag{.id = QString::fromUtf8(id), .name = QString::fromUtf8(name)};
}

}

TEST(TagSelectionFieldTest, OffersNoTagAndEveryTagInListOrder)
{
    TagSelectionField field(std::nullopt, {tag("t2", "meeting"), tag("t1", "focus & flow")});
    EXPECT_EQ(menuTexts(field), (QStringList{"No Tag", "meeting", "focus && flow"}));
    EXPECT_EQ(field.title(), "Add tag (optional)");
    EXPECT_EQ(field.systemImage(), "tag");

    QSignalSpy chosen(&field, &SelectionField::selectionChanged);
    menuAction(field, QStringLiteral("meeting"))->trigger();
    EXPECT_EQ(field.title(), "meeting");
    menuAction(field, QStringLiteral("No Tag"))->trigger();
    EXPECT_EQ(field.title(), "Add tag (optional)");
    EXPECT_EQ(chosen.count(), 2);

    field.setSelection(QStringLiteral("gone"));
    EXPECT_EQ(field.title(), "Add tag (optional)");
}
