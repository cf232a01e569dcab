#pragma once

#include <QMainWindow>

class AppModel;
class ContentView;

// The main window: "Hourvane", content fixed at 670 × 860 so the window cannot
// be resized, the settings button in its toolbar and a File menu with
// "Refresh" on Ctrl+R and "Quit" on Ctrl+Q. Closing it hides it; the app goes
// on in the tray.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    static constexpr int contentWidth = 670;
    static constexpr int contentHeight = 860;

    explicit MainWindow(AppModel &model, QWidget *parent = nullptr);

    ContentView *contentView() const { return m_content; }

private:
    ContentView *m_content;
};
