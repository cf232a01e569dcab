/*
 * Builds the projects screen: a title row with refresh, a form for a new project's name and
 * colour, a row of palette swatches that fill the colour field, and a scrolling list split into
 * active and archived sections. Adding and archiving only send requests to the model. The list is
 * rebuilt only when the model emits projectListChanged and showProjects finds the list different
 * from the last one shown. After a rebuild, a focused archive button hands focus on to the same
 * project's new row.
 */
#include "ui/views/ProjectsView.h"

#include "app/AppModel.h"
#include "domain/ColorHex.h"
#include "domain/HourvaneDefaults.h"
#include "ui/kit/Brand.h"
#include "ui/kit/BrandButton.h"
#include "ui/kit/BrandedSection.h"
#include "ui/kit/KitFont.h"
#include "ui/kit/ReturnKeyPress.h"
#include "ui/kit/SystemColors.h"
#include "ui/views/ColourDot.h"
#include "ui/views/ColourSwatchButton.h"
#include "ui/views/ViewTitleRow.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

ProjectsView::ProjectsView(AppModel &model, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
{
    setObjectName(QStringLiteral("projectsView"));

    auto *titleRow = new ViewTitleRow(tr("Projects"), this);
    // Refresh only asks the model; the list changes when the model later publishes a new project
    // list.
    connect(titleRow->refreshButton(), &QPushButton::clicked, this, [this] { m_model.refreshCurrentMode(); });

    // The form and the palette each stand in a framed box of their own.
    auto *formSection = new BrandedSection(addFormRow(), this);
    auto *paletteSection = new BrandedSection(paletteRow(), this);

    // Kept so showProjects can hand focus back to the scroll area when the focused project's row
    // has gone.
    auto *list = m_list = new QScrollArea(this);
    list->setObjectName(QStringLiteral("projectList"));
    list->setAccessibleName(tr("Projects"));
    list->setWidgetResizable(true);
    list->setBackgroundRole(QPalette::Base);
    // Rows and headers are all children of m_listContent, so showProjects can tell with
    // isAncestorOf whether focus was inside the list.
    m_listContent = new QWidget(list);
    m_listContent->setBackgroundRole(QPalette::Base);
    m_listLayout = new QVBoxLayout(m_listContent);
    m_listLayout->setContentsMargins(12, 8, 12, 8);
    m_listLayout->setSpacing(4);
    list->setWidget(m_listContent);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(16);
    layout->addWidget(titleRow);
    layout->addWidget(formSection);
    layout->addWidget(paletteSection);
    // Stretch 1 gives the list all spare height; the title, form and palette keep their hinted
    // heights.
    layout->addWidget(list, 1);

    connect(&m_model, &AppModel::projectListChanged, this, &ProjectsView::showProjects);
    showColour();
    // The first call always builds, because m_shownProjects starts empty and an empty optional
    // never equals a list, even an empty one.
    showProjects();
}

QString ProjectsView::name() const
{
    return m_nameField->text();
}

QString ProjectsView::colorHex() const
{
    return m_colourField->text();
}

QWidget *ProjectsView::addFormRow()
{
    auto *row = new QWidget(this);
    m_nameField = new QLineEdit(row);
    m_nameField->setObjectName(QStringLiteral("projectNameField"));
    m_nameField->setPlaceholderText(tr("Project name"));
    m_nameField->setAccessibleName(tr("Project name"));

    // The field starts on the default colour, the same text add() puts back after each request.
    m_colourField = new QLineEdit(HourvaneDefaults::projectColor, row);
    m_colourField->setObjectName(QStringLiteral("projectColourField"));
    m_colourField->setPlaceholderText(tr("#RRGGBB"));
    m_colourField->setAccessibleName(tr("#RRGGBB"));
    m_colourField->setFixedWidth(110);
    // Each edit, typed or set by a swatch, repaints the preview with whatever colorFromHex makes
    // of the current text, half-typed text included.
    connect(m_colourField, &QLineEdit::textChanged, this, &ProjectsView::showColour);

    m_colourPreview = new ColourDot(colorFromHex(HourvaneDefaults::projectColor), 24, row);
    m_colourPreview->setObjectName(QStringLiteral("projectColourPreview"));

    auto *addButton = new BrandButton(BrandButton::Style::Primary, tr("Add"), QStringLiteral("plus"), row);
    addButton->setObjectName(QStringLiteral("addProjectButton"));
    addButton->setAccessibleName(tr("Add"));
    connect(addButton, &QPushButton::clicked, this, &ProjectsView::add);

    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_nameField, 1);
    layout->addWidget(m_colourField);
    layout->addWidget(m_colourPreview);
    layout->addWidget(addButton);
    return row;
}

QWidget *ProjectsView::paletteRow()
{
    auto *row = new QWidget(this);
    row->setObjectName(QStringLiteral("projectPalette"));
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    for (const QString &colour : Brand::projectPalette()) {
        auto *swatch = new ColourSwatchButton(colour, row);
        swatch->setObjectName(QStringLiteral("paletteSwatch"));
        // Each swatch captures its own colour by value. Setting the text fires textChanged, so the
        // preview follows the swatch too.
        connect(swatch, &QAbstractButton::clicked, this, [this, colour] { m_colourField->setText(colour); });
        layout->addWidget(swatch);
    }
    layout->addStretch(1);
    return row;
}

void ProjectsView::add()
{
    // Both texts go to the model as they are; this view checks neither of them.
    m_model.createProject(m_nameField->text(), m_colourField->text());
    // The form starts over at once, whatever becomes of the request.
    m_nameField->clear();
    // If the field held something else, setText fires textChanged, so the preview also returns to
    // the default.
    m_colourField->setText(HourvaneDefaults::projectColor);
}

void ProjectsView::showColour()
{
    m_colourPreview->setColour(colorFromHex(m_colourField->text()));
}

QWidget *ProjectsView::sectionHeader(const QString &title)
{
    auto *label = new QLabel(title, m_listContent);
    label->setObjectName(QStringLiteral("projectSectionHeader"));
    label->setTextFormat(Qt::PlainText);
    label->setFont(KitFont::style(KitFont::TextStyle::Subheadline, QFont::DemiBold));
    QPalette palette = label->palette();
    // On the list's base background a label draws in the text role.
    palette.setColor(QPalette::WindowText, SystemColors::secondaryLabel(palette));
    palette.setColor(QPalette::Text, SystemColors::secondaryLabel(palette));
    label->setPalette(palette);
    label->setContentsMargins(0, 8, 0, 2);
    return label;
}

QWidget *ProjectsView::projectRow(const Project &project, bool archive)
{
    auto *row = new QWidget(m_listContent);
    row->setObjectName(QStringLiteral("projectRow"));
    // showProjects reads this id back twice: once to learn which project the focused button
    // belonged to, and again to find that project's row after the rebuild.
    row->setProperty("projectID", project.id);

    auto *dot = new ColourDot(colorFromHex(project.colorHex), 10, row);
    auto *name = new QLabel(project.name, row);
    name->setObjectName(QStringLiteral("projectName"));
    name->setTextFormat(Qt::PlainText);

    // Rows in the active section get archive == true, so their button archives. Archived rows get
    // false, so theirs unarchives.
    auto *button = new QPushButton(archive ? tr("Archive") : tr("Unarchive"), row);
    button->setObjectName(archive ? QStringLiteral("archiveButton") : QStringLiteral("unarchiveButton"));
    button->setAccessibleName(button->text());
    // Many rows carry identically named buttons, so the project name is what tells them apart to
    // assistive tools.
    button->setAccessibleDescription(project.name);
    ReturnKeyPress::install(button);
    // The lambda holds its own copy of the project, so it still has one after a rebuild replaces
    // m_shownProjects and the rows.
    connect(button, &QPushButton::clicked, this, [this, project, archive] { m_model.setProjectArchived(project, archive); });

    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 2, 0, 2);
    layout->addWidget(dot);
    layout->addWidget(name);
    layout->addStretch(1);
    layout->addWidget(button);
    return row;
}

void ProjectsView::showProjects()
{
    // Each refresh publishes the list again; only a changed one is rebuilt.
    const QList<Project> &projects = m_model.projectList();
    if (m_shownProjects == projects)
        return;
    m_shownProjects = projects;

    // A keyboard user who archived a project follows it to its new row.
    QWidget *focused = QApplication::focusWidget();
    const bool listHadFocus = focused && m_listContent->isAncestorOf(focused);
    // The only focusable widgets inside the content are the row buttons, whose parent is the row
    // carrying projectID.
    const QString focusedProject = listHadFocus ? focused->parentWidget()->property("projectID").toString() : QString();

    // takeAt(0) until it returns null empties the layout. Deleting a row widget deletes its
    // children, and a stretch item has a null widget, so deleting it is a no-op.
    while (QLayoutItem *item = m_listLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // Both headers are added even when their section is empty.
    m_listLayout->addWidget(sectionHeader(tr("Active")));
    // Two passes over the same list keep the model's order within each section.
    for (const Project &project : projects) {
        if (!project.isArchived())
            m_listLayout->addWidget(projectRow(project, true));
    }
    m_listLayout->addWidget(sectionHeader(tr("Archived")));
    for (const Project &project : projects) {
        if (project.isArchived())
            m_listLayout->addWidget(projectRow(project, false));
    }
    // The trailing stretch keeps rows packed at the top when there are few of them.
    m_listLayout->addStretch(1);

    if (!listHadFocus)
        return;
    // When the project has moved sections, its new row is found here by id and its button gets the
    // focus.
    for (QWidget *row : m_listContent->findChildren<QWidget *>(QStringLiteral("projectRow"))) {
        if (row->property("projectID").toString() == focusedProject) {
            row->findChild<QPushButton *>()->setFocus(Qt::TabFocusReason);
            return;
        }
    }
    // The focused widget was deleted with the old rows, so when no row matches, focus lands on the
    // scroll area rather than being lost.
    m_list->setFocus(Qt::TabFocusReason);
}
