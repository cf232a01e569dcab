#include "ui/shell/MainWindow.h"

#include "app/AppModel.h"
#include "ui/kit/ReturnKeyPress.h"
#include "ui/shell/ContentView.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QWidget>

MainWindow::MainWindow(AppModel &model, QWidget *parent)
    : QMainWindow(parent)
    , m_content(new ContentView(model, this))
{
    setObjectName(QStringLiteral("main"));
    setWindowTitle(QStringLiteral("Hourvane"));

    m_content->setFixedSize(contentWidth, contentHeight);
    setCentralWidget(m_content);

    auto *toolbar = new QToolBar(QStringLiteral("Toolbar"), this);
    toolbar->setObjectName(QStringLiteral("toolbar"));
    toolbar->setMovable(false);
    toolbar->setFloatable(false);
    toolbar->setContextMenuPolicy(Qt::PreventContextMenu);
    toolbar->toggleViewAction()->setEnabled(false);
    auto *spacer = new QWidget(toolbar);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    toolbar->addWidget(spacer);
    toolbar->addAction(m_content->settingsAction());
    if (auto *button = qobject_cast<QAbstractButton *>(toolbar->widgetForAction(m_content->settingsAction()))) {
        button->setObjectName(QStringLiteral("settingsButton"));
        button->setAccessibleName(QStringLiteral("Settings"));
        // Reachable with Tab and pressed with Return, so the settings open
        // from the keyboard alone.
        button->setFocusPolicy(Qt::TabFocus);
        ReturnKeyPress::install(button);
    }
    addToolBar(Qt::TopToolBarArea, toolbar);
    // The toolbar keeps the height it has with its button, so the window does
    // not change size when the button comes and goes with the sign-in.
    const bool settingsShown = m_content->settingsAction()->isVisible();
    m_content->settingsAction()->setVisible(true);
    toolbar->setFixedHeight(toolbar->sizeHint().height());
    m_content->settingsAction()->setVisible(settingsShown);
    setContextMenuPolicy(Qt::NoContextMenu);

    // "Refresh" is always enabled; signed out the model answers with its message.
    auto *refresh = new QAction(QStringLiteral("Refresh"), this);
    refresh->setObjectName(QStringLiteral("refreshAction"));
    refresh->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    refresh->setShortcutContext(Qt::WindowShortcut);
    connect(refresh, &QAction::triggered, &model, &AppModel::refreshCurrentMode);
    auto *quit = new QAction(QStringLiteral("Quit"), this);
    quit->setObjectName(QStringLiteral("quitAction"));
    quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    quit->setShortcutContext(Qt::WindowShortcut);
    connect(quit, &QAction::triggered, qApp, &QCoreApplication::quit);
    // The commands are found in the File menu, which ends with "Quit" as every
    // Linux File menu does; the window holds them too, so their keys work
    // while a desktop shows the menu bar elsewhere.
    QMenu *file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("fileMenu"));
    file->addAction(refresh);
    file->addSeparator();
    file->addAction(quit);
    addActions({refresh, quit});

    // The window takes the size of its content and cannot be resized.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}
