#pragma once

#include <QObject>

#include <chrono>
#include <memory>

class AppDelegate;
class AppModel;
class MainWindow;
class MenuBarExtra;
class QSettings;

// The application: the one model, the main window and the tray item, with the
// Dock-icon policy applied at launch.
class HourvaneApp : public QObject
{
    Q_OBJECT

public:
    // The reverse-DNS name of the desktop entry and the window's application id.
    static const char *const desktopFileName;

    // The process entry: sets up the application, hands over to a running
    // instance when there is one, and runs the event loop.
    static int main(int argc, char **argv);

    HourvaneApp(std::unique_ptr<AppModel> model, std::shared_ptr<AppDelegate> delegate, QObject *parent = nullptr);
    ~HourvaneApp() override;

    // Applies the launch policy from the user defaults and shows the main
    // window once the secret store has said whether a token is stored, so a
    // signed-in user never meets the sign-in form; a store that is slow to
    // answer holds the window back for `storedTokenWait` at most.
    void launch(QSettings &userDefaults);
    static constexpr std::chrono::milliseconds storedTokenWait{1000};
    // Opens the main window, or brings it forward, in front of other applications.
    void openMainWindow();

    // Closing the last window leaves the app running in the tray; with no tray
    // to come back through, it quits instead of running on out of reach. Asked
    // at launch and again as the main window closes, since a panel may start
    // or stop while the app runs.
    static void applyQuitPolicy(bool trayAvailable);

    AppModel &model() const { return *m_model; }
    MainWindow &mainWindow() const { return *m_window; }
    AppDelegate &delegate() const { return *m_delegate; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showLaunchWindow();

    std::shared_ptr<AppDelegate> m_delegate;
    std::unique_ptr<AppModel> m_model;
    std::unique_ptr<MainWindow> m_window;
    std::unique_ptr<MenuBarExtra> m_menuBarExtra;
    bool m_launchWindowShown = false;
};
