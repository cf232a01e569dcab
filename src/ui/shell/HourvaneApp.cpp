/*
 * Starts and runs the application. main names the application, defers to an already running
 * instance, builds the Dock-icon delegate, the backup panels and the model, then hands them to a
 * HourvaneApp on its stack and runs the event loop. HourvaneApp owns the model, the main window
 * and the tray item. launch applies the quit policy and watches the window's close events. It
 * shows the window once, on whichever comes first: the stored token being read or storedTokenWait
 * running out.
 */
#include "ui/shell/HourvaneApp.h"

#include "app/AppModel.h"
#include "ui/kit/BrandIcon.h"
#include "ui/shell/AppDelegate.h"
#include "ui/shell/CompactSettingsView.h"
#include "ui/shell/FileDialogBackupPanels.h"
#include "ui/shell/MainWindow.h"
#include "ui/shell/MenuBarExtra.h"
#include "ui/shell/SingleInstance.h"

#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QMessageBox>
#include <QSettings>
#include <QTimer>

#include <functional>

const char *const HourvaneApp::desktopFileName = "app.hourvane.Hourvane";

namespace {

// Whether a box on screen would be seen by someone who can press its OK: the
// offscreen and minimal platforms draw nowhere, and a box there would wait forever.
bool hasScreenForPeople()
{
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && !platform.startsWith(QLatin1String("minimal"))
        && !QGuiApplication::screens().isEmpty();
}

QIcon applicationIcon()
{
    QIcon icon;
    for (const int side : {16, 24, 32, 48, 64, 128, 256})
        icon.addPixmap(BrandIcon::pixmap(side));
    return icon;
}

}

// Members are built in the header's order (delegate, model, window, tray item), so *m_model exists
// before the window and the tray item take it. They are destroyed in reverse, so the window and
// the tray item go before the model they refer to.
HourvaneApp::HourvaneApp(std::unique_ptr<AppModel> model, std::shared_ptr<AppDelegate> delegate, QObject *parent)
    : QObject(parent)
    , m_delegate(std::move(delegate))
    , m_model(std::move(model))
    , m_window(std::make_unique<MainWindow>(*m_model))
{
    m_menuBarExtra = std::make_unique<MenuBarExtra>(*m_model, [this] { openMainWindow(); });
}

HourvaneApp::~HourvaneApp() = default;

void HourvaneApp::launch(QSettings &userDefaults)
{
    applyQuitPolicy(m_menuBarExtra->isTrayAvailable());
    m_window->installEventFilter(this);
    // The delegate keeps the policy and the activation for the window it is
    // given when the window shows.
    m_delegate->applicationDidFinishLaunching(userDefaults);
    if (m_model->hasReadStoredToken()) {
        showLaunchWindow();
        return;
    }
    // Both triggers call showLaunchWindow. A token read at 200 ms shows the window then, and the
    // timer's call at 1000 ms finds the flag set and returns. The single-shot connection also
    // drops after its first emission.
    connect(m_model.get(), &AppModel::storedTokenRead, this, &HourvaneApp::showLaunchWindow, Qt::SingleShotConnection);
    QTimer::singleShot(storedTokenWait, this, &HourvaneApp::showLaunchWindow);
}

void HourvaneApp::showLaunchWindow()
{
    if (m_launchWindowShown)
        return;
    m_launchWindowShown = true;
    m_window->show();
    m_delegate->attachWindow(m_window.get());
}

void HourvaneApp::applyQuitPolicy(bool trayAvailable)
{
    QApplication::setQuitOnLastWindowClosed(!trayAvailable);
}

bool HourvaneApp::eventFilter(QObject *watched, QEvent *event)
{
    // An event filter sees the Close event before the window acts on it, so tray availability is
    // read again while Qt's quit-on-last-window setting can still matter.
    if (watched == m_window.get() && event->type() == QEvent::Close)
        applyQuitPolicy(m_menuBarExtra->isTrayAvailable());
    return QObject::eventFilter(watched, event);
}

void HourvaneApp::openMainWindow()
{
    m_delegate->activateIgnoringOtherApps();
}

int HourvaneApp::main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Hourvane"));
    QCoreApplication::setApplicationName(QStringLiteral("Hourvane"));
    QCoreApplication::setApplicationVersion(CompactSettingsView::appVersion());
    QGuiApplication::setDesktopFileName(QString::fromLatin1(desktopFileName));

    SingleInstance instance;
    if (instance.notifyRunningInstance())
        return 0;
    instance.listen();

    QApplication::setWindowIcon(applicationIcon());

    auto delegate = std::make_shared<AppDelegate>();
    AppModelOptions options;
    options.dockIconPolicy = delegate;
    options.backupPanels = std::make_shared<FileDialogBackupPanels>();
    std::function<void(const QString &)> showCritical;
    // Without such a screen, showCritical stays an empty function.
    if (hasScreenForPeople()) {
        showCritical = [](const QString &message) {
            QMessageBox::critical(nullptr, QStringLiteral("Hourvane"), message);
        };
    }
    std::unique_ptr<AppModel> model = AppModel::createOrExit(std::move(options), showCritical);

    HourvaneApp app(std::move(model), delegate);
    QObject::connect(&instance, &SingleInstance::activationRequested, &app, &HourvaneApp::openMainWindow);
    QSettings userDefaults;
    app.launch(userDefaults);
    return QApplication::exec();
}
