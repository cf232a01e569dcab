#pragma once

#include "domain/Project.h"

#include <QList>
#include <QWidget>

#include <optional>

class AppModel;
class ColourDot;
class QLineEdit;
class QScrollArea;
class QVBoxLayout;

// The signed-in user's projects, active and archived, each with its archive
// switch, under a one-line form that adds a project with a name and a colour.
class ProjectsView : public QWidget
{
    Q_OBJECT

public:
    explicit ProjectsView(AppModel &model, QWidget *parent = nullptr);

    // The form's two texts, as typed or picked.
    QString name() const;
    QString colorHex() const;

private:
    QWidget *addFormRow();
    QWidget *paletteRow();
    QWidget *projectRow(const Project &project, bool archive);
    QWidget *sectionHeader(const QString &title);
    void add();
    void showColour();
    void showProjects();

    AppModel &m_model;
    QLineEdit *m_nameField = nullptr;
    QLineEdit *m_colourField = nullptr;
    ColourDot *m_colourPreview = nullptr;
    QScrollArea *m_list = nullptr;
    QWidget *m_listContent = nullptr;
    QVBoxLayout *m_listLayout = nullptr;
    // None until the list is first built.
    std::optional<QList<Project>> m_shownProjects;
};
