/*
 * Keeps the selected project id apart from the combo box and shows it by looking the id up among
 * the items' data: rows are rebuilt from the project list, each tagged with its project's id, and
 * "No Project" with an empty string. Changes made in code run with the combo's signals blocked;
 * only the user's activated choice updates the selection and emits selectionChanged.
 */
#include "ui/kit/ProjectPicker.h"

#include "domain/ColorHex.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QSignalBlocker>

namespace {

constexpr int dotDiameter = 8;

QIcon colourDot(const QString &colorHex, qreal devicePixelRatio)
{
    // The dot is drawn in device pixels and marked with the ratio, so at ratio 2 a 16-pixel image
    // shows as a sharp 8-point dot.
    const int side = qMax(1, qRound(dotDiameter * devicePixelRatio));
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    {
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colorFromHex(colorHex));
        painter.drawEllipse(QRectF(0, 0, side, side));
    }
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return QIcon(pixmap);
}

}

ProjectPicker::ProjectPicker(QWidget *parent)
    : QWidget(parent)
    , m_title(new QLabel(tr("Project"), this))
    , m_combo(new QComboBox(this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_title);
    layout->addWidget(m_combo, 1);

    m_title->setBuddy(m_combo);
    m_combo->setObjectName(QStringLiteral("projectPicker"));
    m_combo->setAccessibleName(tr("Project"));
    m_combo->setIconSize(QSize(dotDiameter, dotDiameter));
    m_combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    setFocusProxy(m_combo);

    // `activated` comes only from the user, never from rebuilding the rows.
    connect(m_combo, &QComboBox::activated, this, [this](int index) {
        const QString id = m_combo->itemData(index).toString();
        // The empty tag of "No Project" becomes nullopt, so the signal never carries an empty id.
        m_selection = id.isEmpty() ? std::nullopt : std::optional<QString>(id);
        emit selectionChanged(m_selection);
    });

    rebuildRows();
}

void ProjectPicker::setSelection(const std::optional<QString> &selection)
{
    m_selection = selection;
    showSelection();
}

void ProjectPicker::setProjects(const QList<Project> &projects)
{
    // A refresh that brings the same list must not close an open popup.
    if (projects == m_projects)
        return;
    m_projects = projects;
    rebuildRows();
}

void ProjectPicker::rebuildRows()
{
    // Blocking keeps clear and addItem from emitting index changes while the rows are replaced.
    const QSignalBlocker blocker(m_combo);
    m_combo->clear();
    m_combo->addItem(tr("No Project"), QString());
    const qreal ratio = devicePixelRatioF();
    for (const Project &project : std::as_const(m_projects)) {
        if (project.isArchived())
            continue;
        m_combo->addItem(colourDot(project.colorHex, ratio), project.name, project.id);
    }
    showSelection();
}

void ProjectPicker::showSelection()
{
    const QSignalBlocker blocker(m_combo);
    // No id and the empty id both read as the "No Project" row, whose tag is empty.
    m_combo->setCurrentIndex(m_combo->findData(m_selection.value_or(QString())));
}
