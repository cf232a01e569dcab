/*
 * Turns tags into choices for the shared selection field, offering every tag in the order given.
 */
#include "ui/shell/TagSelectionField.h"

TagSelectionField::TagSelectionField(const std::optional<QString> &selection, const QList<Tag> &tags, QWidget *parent)
    : SelectionField(QStringLiteral("tag"), tr("Tag"), tr("No Tag"), tr("Add tag (optional)"), parent)
{
    // Selection first, then tags, so the title resolves to the tag's name once the choices exist.
    setSelection(selection);
    setTags(tags);
}

void TagSelectionField::setTags(const QList<Tag> &tags)
{
    QList<Choice> choices;
    choices.reserve(tags.size());
    for (const Tag &tag : tags)
        choices.append({tag.id, tag.name, true});
    setChoices(choices);
}
