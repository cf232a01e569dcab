#pragma once

#include "domain/Tag.h"
#include "ui/shell/SelectionField.h"

// The timer form's tag field: "No Tag" and every tag, in list order.
class TagSelectionField : public SelectionField
{
    Q_OBJECT

public:
    TagSelectionField(const std::optional<QString> &selection, const QList<Tag> &tags, QWidget *parent = nullptr);

    void setTags(const QList<Tag> &tags);
};
