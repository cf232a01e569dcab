/*
 * Builds the header row shared by views: the title as a plain-text, large bold label at the left,
 * a stretch, and the neutral Refresh button at the right, which the row creates in its initialiser
 * and exposes so the host can connect it.
 */
#include "ui/views/ViewTitleRow.h"

#include "ui/kit/BrandButton.h"
#include "ui/kit/KitFont.h"

#include <QHBoxLayout>
#include <QLabel>

ViewTitleRow::ViewTitleRow(const QString &title, QWidget *parent)
    : QWidget(parent)
    , m_refreshButton(new BrandButton(BrandButton::Style::Neutral, tr("Refresh"), QStringLiteral("arrow.clockwise"), this))
{
    auto *titleLabel = new QLabel(title, this);
    titleLabel->setObjectName(QStringLiteral("viewTitle"));
    // Plain text keeps a title that contains markup characters from being rendered as rich text.
    titleLabel->setTextFormat(Qt::PlainText);
    titleLabel->setFont(KitFont::style(KitFont::TextStyle::LargeTitle, QFont::Bold));
    titleLabel->setAccessibleName(title);

    m_refreshButton->setObjectName(QStringLiteral("refreshButton"));
    m_refreshButton->setAccessibleName(tr("Refresh"));

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(titleLabel);
    layout->addStretch(1);
    layout->addWidget(m_refreshButton);
}
