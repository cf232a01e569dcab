#include "ui/shell/MenuBarExtra.h"

#include "ui/kit/Brand.h"
#include "ui/kit/BrandMenuBarIcon.h"
#include "ui/shell/TimerMenuBarLabel.h"
#include "ui/shell/TimerMenuBarView.h"

#include <QCoreApplication>
#include <QCursor>
#include <QSystemTrayIcon>

#include <utility>

namespace {

QIcon glyphIcon(const QColor &colour)
{
    // The tray asks for the size it draws at; give it the usual panel sizes.
    QIcon icon;
    for (const int side : {16, 22, 24, 32, 48, 64})
        icon.addPixmap(BrandMenuBarIcon::pixmap(side, colour));
    return icon;
}

}

MenuBarExtra::MenuBarExtra(AppModel &model, std::function<void()> openMainWindow, QObject *parent)
    : QObject(parent)
    , m_label(std::make_unique<TimerMenuBarLabel>(model))
    , m_menu(std::make_unique<TimerMenuBarView>(model, std::move(openMainWindow), [] { QCoreApplication::quit(); }))
    , m_tray(new QSystemTrayIcon(this))
    , m_idleIcon(glyphIcon(QColor(QStringLiteral("#64748b"))))
    , m_activeIcon(glyphIcon(Brand::orange()))
{
    m_tray->setContextMenu(m_menu.get());
    m_tray->setIcon(m_idleIcon);
    connect(m_label.get(), &TimerMenuBarLabel::displayChanged, this, &MenuBarExtra::followLabel);
    connect(m_tray, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger)
            showMenu();
    });
    followLabel();
    // Without a tray nothing shows yet; Qt adds the item once a tray appears.
    m_tray->show();
}

MenuBarExtra::~MenuBarExtra()
{
    // The tray refers to the menu: let it go first.
    delete m_tray;
    m_tray = nullptr;
}

bool MenuBarExtra::isTrayAvailable() const
{
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void MenuBarExtra::followLabel()
{
    const QString clock = m_label->clockText();
    m_tray->setToolTip(clock.isEmpty() ? tr("Hourvane") : tr("Hourvane") + QStringLiteral(" — ") + clock);
    // The look changes only when the clock comes or goes, never per second.
    const bool active = m_label->isClockVisible();
    if (active != m_activeLook || m_tray->icon().isNull()) {
        m_activeLook = active;
        m_tray->setIcon(active ? m_activeIcon : m_idleIcon);
    }
}

void MenuBarExtra::showMenu()
{
    m_menu->popup(QCursor::pos());
}
