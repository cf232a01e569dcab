#pragma once

#include "domain/Project.h"
#include "domain/Tag.h"

#include <QWidget>

#include <optional>

class TimerSummaryRow;

// What a running or paused timer tracks: a white card of three rows, the
// project, the task text and the tag, with a divider between rows. It only
// displays; the rows' chevrons do nothing.
class TimerSummaryRows : public QWidget
{
    Q_OBJECT

public:
    TimerSummaryRows(const std::optional<Project> &project, const QString &description,
                     const std::optional<Tag> &tag, QWidget *parent = nullptr);

    void setValues(const std::optional<Project> &project, const QString &description,
                   const std::optional<Tag> &tag);

    // The three row titles, top to bottom, as shown.
    QStringList titles() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TimerSummaryRow *m_projectRow;
    TimerSummaryRow *m_descriptionRow;
    TimerSummaryRow *m_tagRow;
};

// One row of the summary card: a symbol, the title on one line, a chevron.
class TimerSummaryRow : public QWidget
{
    Q_OBJECT

public:
    TimerSummaryRow(const QString &systemImage, const QString &title, QWidget *parent = nullptr);

    QString title() const { return m_title; }
    void setTitle(const QString &title);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_systemImage;
    QString m_title;
};
