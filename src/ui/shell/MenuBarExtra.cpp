#include "ui/shell/MenuBarExtra.h"

#include <utility>

MenuBarExtra::MenuBarExtra(AppModel &model, std::function<void()> openMainWindow, QObject *parent)
    : QObject(parent)
    , m_model(model)
    , m_openMainWindow(std::move(openMainWindow))
{
}
