#pragma once

#include <QWidget>

class BrandButton;

// The row over the entries and projects views: the view's title in large bold
// type and, at the far end, its "Refresh" button.
class ViewTitleRow : public QWidget
{
    Q_OBJECT

public:
    explicit ViewTitleRow(const QString &title, QWidget *parent = nullptr);

    BrandButton *refreshButton() const { return m_refreshButton; }

private:
    BrandButton *m_refreshButton;
};
