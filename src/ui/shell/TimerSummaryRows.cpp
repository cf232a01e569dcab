/*
 * Builds a card of three fixed-height rows for project, description and tag, turning a missing
 * value into placeholder text. The container stacks the rows with a one-pixel gap between them. It
 * paints the white card, the dividers in those gaps and the outline; its children then paint over
 * that. Each row paints its own symbol, a single-line title elided at the right, and a chevron.
 * setValues pushes new titles, and a row repaints only when its title actually changes.
 */
#include "ui/shell/TimerSummaryRows.h"

#include "ui/kit/KitFont.h"
#include "ui/kit/KitPainter.h"
#include "ui/kit/SystemColors.h"
#include "ui/kit/SystemSymbol.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QVBoxLayout>

namespace {

constexpr int rowHeight = 68;
constexpr int dividerHeight = 1;
constexpr qreal cardRadius = 12;
constexpr qreal rowInset = 28;
constexpr qreal iconColumn = 26;
constexpr qreal iconSpacing = 18;
// The flexible gap between the title and the chevron never gets narrower than this.
constexpr qreal minimumGap = 8;

QString projectTitle(const std::optional<Project> &project)
{
    // A missing project shows a placeholder; a project with an empty name shows that empty name.
    return project ? project->name : TimerSummaryRows::tr("No project");
}

QString descriptionTitle(const QString &description)
{
    // Only a text without any character counts as missing: blanks are shown.
    return description.isEmpty() ? TimerSummaryRows::tr("No task / activity") : description;
}

QString tagTitle(const std::optional<Tag> &tag)
{
    // Tags follow the same rule as projects: only an absent tag gets the placeholder.
    return tag ? tag->name : TimerSummaryRows::tr("No tag");
}

}

TimerSummaryRows::TimerSummaryRows(const std::optional<Project> &project, const QString &description,
                                   const std::optional<Tag> &tag, QWidget *parent)
    : QWidget(parent)
    , m_projectRow(new TimerSummaryRow(QStringLiteral("folder"), projectTitle(project), this))
    , m_descriptionRow(new TimerSummaryRow(QStringLiteral("doc.text"), descriptionTitle(description), this))
    , m_tagRow(new TimerSummaryRow(QStringLiteral("tag"), tagTitle(tag), this))
{
    setAccessibleName(tr("Timer summary"));
    // The height stays fixed at three 68-pixel rows plus two 1-pixel gaps, 206 in all, while the
    // width follows the layout.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The gaps between rows are where the card draws its dividers.
    layout->setSpacing(dividerHeight);
    layout->addWidget(m_projectRow);
    layout->addWidget(m_descriptionRow);
    layout->addWidget(m_tagRow);
}

void TimerSummaryRows::setValues(const std::optional<Project> &project, const QString &description,
                                 const std::optional<Tag> &tag)
{
    m_projectRow->setTitle(projectTitle(project));
    m_descriptionRow->setTitle(descriptionTitle(description));
    m_tagRow->setTitle(tagTitle(tag));
}

QStringList TimerSummaryRows::titles() const
{
    return {m_projectRow->title(), m_descriptionRow->title(), m_tagRow->title()};
}

void TimerSummaryRows::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The card's path is inset half a pixel on every side, keeping its edge inside the widget's
    // rect.
    const QPainterPath card = KitPainter::continuousRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), cardRadius);
    painter.fillPath(card, Qt::white);
    // Dividers are whole-pixel rectangles drawn without antialiasing; antialiasing comes back for
    // the curved outline.
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QColor divider = SystemColors::separatorColor(palette());
    // Only the first two rows get a divider beneath them; the tag row ends at the card's edge.
    for (const QWidget *row : {static_cast<QWidget *>(m_projectRow), static_cast<QWidget *>(m_descriptionRow)})
        painter.fillRect(QRect(0, row->geometry().bottom() + 1, width(), dividerHeight), divider);
    painter.setRenderHint(QPainter::Antialiasing);
    KitPainter::strokeOutline(painter, card, QColor(QStringLiteral("#d8dee8")));
}

TimerSummaryRow::TimerSummaryRow(const QString &systemImage, const QString &title, QWidget *parent)
    : QWidget(parent)
    , m_systemImage(systemImage)
    , m_title(title)
{
    // The title doubles as the accessible name; setTitle keeps the two in step.
    setAccessibleName(title);
    setFixedHeight(rowHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void TimerSummaryRow::setTitle(const QString &title)
{
    if (title == m_title)
        return;
    m_title = title;
    setAccessibleName(title);
    update();
}

QSize TimerSummaryRow::sizeHint() const
{
    return {400, rowHeight};
}

QSize TimerSummaryRow::minimumSizeHint() const
{
    // 28+28+26+18+40 = 140 pixels: both insets, the icon column, one spacing and 40 pixels left
    // for the title.
    return {static_cast<int>(2 * rowInset + iconColumn + iconSpacing + 40), rowHeight};
}

void TimerSummaryRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QColor ink(QStringLiteral("#1e293b"));
    const qreal middle = height() / 2.0;

    const qreal iconSide = SystemSymbol::boxSide(19);
    SystemSymbol::paint(painter,
                        QRectF(rowInset + iconColumn / 2 - iconSide / 2, middle - iconSide / 2, iconSide, iconSide),
                        m_systemImage, ink, QFont::Medium);

    const qreal chevronSide = SystemSymbol::boxSide(15);
    const qreal chevronLeft = width() - rowInset - chevronSide;
    SystemSymbol::paint(painter, QRectF(chevronLeft, middle - chevronSide / 2, chevronSide, chevronSide),
                        QStringLiteral("chevron.right"), QColor(QStringLiteral("#334155")), QFont::DemiBold);

    const QFont font = KitFont::system(18, QFont::Medium);
    const qreal titleLeft = rowInset + iconColumn + iconSpacing;
    // The title starts at 28+26+18=72 and ends 18+8+18=44 before the chevron. In a narrow row the
    // width clamps to 0 rather than going negative.
    const qreal titleWidth = std::max<qreal>(0, chevronLeft - iconSpacing - minimumGap - iconSpacing - titleLeft);
    const QFontMetricsF metrics(font);
    painter.setFont(font);
    painter.setPen(ink);
    // Eliding uses the same font and width as the drawing, so the ellipsis lands inside the rect.
    painter.drawText(QRectF(titleLeft, 0, titleWidth, height()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     metrics.elidedText(m_title, Qt::ElideRight, titleWidth));
}
