#include "ui/shell/ContentView.h"

#include "app/AppModel.h"
#include "ui/kit/BrandIcon.h"
#include "ui/kit/SystemSymbol.h"
#include "ui/shell/CompactSettingsView.h"
#include "ui/shell/LoginView.h"
#include "ui/shell/TimerDashboardView.h"

#include <QAction>
#include <QDialog>
#include <QHideEvent>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

constexpr int settingsSheetWidth = 500;

}

ContentView::ContentView(AppModel &model, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
    , m_settingsAction(new QAction(this))
{
    setObjectName(QStringLiteral("contentView"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    m_settingsAction->setObjectName(QStringLiteral("settingsAction"));
    m_settingsAction->setIcon(SystemSymbol::icon(QStringLiteral("gearshape"), palette().color(QPalette::ButtonText)));
    m_settingsAction->setText(QStringLiteral("Settings"));
    m_settingsAction->setToolTip(QStringLiteral("Settings"));
    connect(m_settingsAction, &QAction::triggered, this, &ContentView::showSettings);

    showContentForSignIn();
    // The switch waits for the next turn of the event loop, as a redraw would:
    // an operation that changes several values (sign-out clears the token,
    // then the e-mail) has finished by then.
    connect(&m_model, &AppModel::apiTokenChanged, this, &ContentView::showContentForSignIn, Qt::QueuedConnection);
    connect(&m_model, &AppModel::errorMessageChanged, this, &ContentView::followErrorMessage);
    // A message set before the window was built shows as soon as it is.
    if (m_model.errorMessage())
        QMetaObject::invokeMethod(this, &ContentView::followErrorMessage, Qt::QueuedConnection);
}

ContentView::~ContentView()
{
    // The alert must not write back into the model while the window goes away.
    if (m_alert)
        m_alert->disconnect(this);
}

QDialog *ContentView::settingsSheet() const
{
    return m_settingsSheet;
}

QMessageBox *ContentView::errorAlert() const
{
    return m_alert;
}

void ContentView::showContentForSignIn()
{
    const bool signedIn = m_model.isAuthenticated();
    m_settingsAction->setVisible(signedIn);
    // The model announces every write of the token, equal ones too: rebuild only
    // when the side changes, so a view keeps its state while it stays on screen.
    if (m_content && signedIn == m_showingSignedIn)
        return;
    m_showingSignedIn = signedIn;
    QWidget *previous = m_content;
    if (signedIn)
        m_content = new TimerDashboardView(m_model, this);
    else
        m_content = new LoginView(m_model, this);
    layout()->addWidget(m_content);
    if (previous) {
        previous->hide();
        previous->deleteLater();
    }
    m_content->show();
    if (!signedIn && m_settingsSheet)
        m_settingsSheet->close();
}

void ContentView::showSettings()
{
    if (m_settingsSheet) {
        m_settingsSheet->raise();
        return;
    }
    auto *sheet = new QDialog(this);
    sheet->setObjectName(QStringLiteral("settingsSheet"));
    sheet->setWindowTitle(QStringLiteral("Settings"));
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->setWindowModality(Qt::WindowModal);
    sheet->setFixedWidth(settingsSheetWidth);
    auto *layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto *settings = new CompactSettingsView(m_model, sheet);
    settings->setFixedWidth(settingsSheetWidth);
    layout->addWidget(settings);
    connect(settings, &CompactSettingsView::dismissRequested, sheet, &QDialog::close);
    m_settingsSheet = sheet;
    sheet->open();
}

void ContentView::followErrorMessage()
{
    const std::optional<QString> &message = m_model.errorMessage();
    if (!message) {
        // The model cleared it: the alert closes without a press.
        if (m_alert) {
            m_closingAlertForModel = true;
            m_alert->close();
            m_closingAlertForModel = false;
        }
        return;
    }
    if (m_alert) {
        m_alert->setText(*message);
        return;
    }
    auto *alert = new QMessageBox(window());
    alert->setObjectName(QStringLiteral("errorAlert"));
    alert->setWindowTitle(QStringLiteral("Hourvane"));
    alert->setTextFormat(Qt::PlainText);
    alert->setText(*message);
    alert->setIconPixmap(BrandIcon::pixmap(48, devicePixelRatioF()));
    QPushButton *ok = alert->addButton(QStringLiteral("OK"), QMessageBox::RejectRole);
    ok->setObjectName(QStringLiteral("errorAlertOK"));
    alert->setDefaultButton(ok);
    alert->setEscapeButton(ok);
    alert->setWindowModality(Qt::WindowModal);
    alert->setAttribute(Qt::WA_DeleteOnClose);
    connect(alert, &QDialog::finished, this, &ContentView::alertDismissed);
    m_alert = alert;
    alert->open();
}

void ContentView::alertDismissed()
{
    m_alert = nullptr;
    // Dismissed by the user (OK, Escape, closing it): the dismissal clears the message.
    if (!m_closingAlertForModel)
        m_model.setErrorMessage(std::nullopt);
}

void ContentView::showEvent(QShowEvent *event)
{
    // A token that came in while the window was hidden may still wait for its
    // queued switch: what appears first is already the right side.
    showContentForSignIn();
    QWidget::showEvent(event);
}

void ContentView::hideEvent(QHideEvent *event)
{
    // The sheet belongs to the window: when the window goes to the tray, the
    // sheet goes too rather than staying alone on screen. (A minimised window
    // hides spontaneously; the window manager takes its dialogs along.)
    if (!event->spontaneous() && m_settingsSheet)
        m_settingsSheet->close();
    QWidget::hideEvent(event);
}

void ContentView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(QStringLiteral("#fbfcff")));
}
