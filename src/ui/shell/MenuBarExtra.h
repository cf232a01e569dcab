#pragma once

#include <QObject>

#include <functional>

class AppModel;

// The tray item: the brand glyph with the timer's clock and the timer menu.
class MenuBarExtra : public QObject
{
    Q_OBJECT

public:
    MenuBarExtra(AppModel &model, std::function<void()> openMainWindow, QObject *parent = nullptr);

private:
    AppModel &m_model;
    std::function<void()> m_openMainWindow;
};
