#include "ui/shell/TimerMenuBarView.h"

#include "app/AppModel.h"
#include "ui/kit/BrandIcon.h"
#include "ui/kit/KitFont.h"
#include "ui/kit/SystemColors.h"
#include "ui/kit/SystemSymbol.h"
#include "ui/shell/MenuText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QRegularExpression>
#include <QTextBoundaryFinder>
#include <QVBoxLayout>
#include <QWidgetAction>

#include <utility>

namespace {

constexpr int maximumStatusCharacters = 30;
constexpr int keptStatusCharacters = 27;
constexpr int menuWidth = 220;

// The header is disabled so that the arrow keys pass over it; its texts keep
// the colour they have in an enabled menu, so it still reads as the header.
void keepColourWhileDisabled(QLabel *label, const QColor &colour)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour); // in every group, the disabled one too
    label->setPalette(palette);
}

// The status is one line: a description with a line break shows its first
// line, marked as cut. The pattern's \v is any line or paragraph break.
QString firstLine(const QString &text)
{
    static const QRegularExpression lineBreak(QStringLiteral("\\v"));
    const qsizetype at = text.indexOf(lineBreak);
    return at < 0 ? text : text.left(at) + QChar(0x2026);
}

}

TimerMenuBarView::TimerMenuBarView(AppModel &model, std::function<void()> openMainWindow, std::function<void()> quit,
                                   QWidget *parent)
    : QMenu(parent)
    , m_model(model)
    , m_openMainWindow(std::move(openMainWindow))
    , m_quit(std::move(quit))
    , m_header(new QWidgetAction(this))
    , m_statusLabel(new QLabel)
{
    setObjectName(QStringLiteral("timerMenu"));
    setAccessibleName(tr("Hourvane"));

    // The header as a widget where the menu is ours; desktops that draw the
    // tray menu themselves show the action's own text and icon instead.
    auto *header = new QWidget;
    header->setMinimumWidth(menuWidth);
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(10, 4, 10, 4);
    row->setSpacing(10);
    row->addWidget(new BrandIcon(32, header), 0, Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(1);
    auto *name = new QLabel(tr("Hourvane"), header);
    name->setObjectName(QStringLiteral("menuTitle"));
    name->setFont(KitFont::style(KitFont::TextStyle::Headline));
    keepColourWhileDisabled(name, name->palette().color(QPalette::Active, QPalette::WindowText));
    texts->addWidget(name);
    m_statusLabel->setParent(header);
    m_statusLabel->setObjectName(QStringLiteral("menuStatusLine"));
    m_statusLabel->setTextFormat(Qt::PlainText);
    m_statusLabel->setFont(KitFont::style(KitFont::TextStyle::Caption));
    keepColourWhileDisabled(m_statusLabel, SystemColors::secondaryLabel(m_statusLabel->palette()));
    texts->addWidget(m_statusLabel);
    row->addLayout(texts, 1);
    m_header->setDefaultWidget(header);
    m_header->setIcon(QIcon(BrandIcon::pixmap(32)));
    m_header->setObjectName(QStringLiteral("menuHeader"));
    // A header, not an item: nothing to choose, and not the arrow keys' first stop.
    m_header->setEnabled(false);
    addAction(m_header);
    addSeparator();

    // Drawn once: every poll of a running timer publishes a new session, and
    // the item changes only when the command does.
    m_stopIcon = symbolIcon(QStringLiteral("stop.fill"));
    m_playIcon = symbolIcon(QStringLiteral("play.fill"));
    m_timerAction = addAction(QString(), this, &TimerMenuBarView::runTimerCommand);
    m_timerAction->setObjectName(QStringLiteral("timerAction"));
    m_saveAction = addAction(symbolIcon(QStringLiteral("tray.and.arrow.down.fill")), tr("Save Timer"), this,
                             [this] { m_model.saveTimer(); });
    m_saveAction->setObjectName(QStringLiteral("saveTimerAction"));
    m_resetAction = addAction(symbolIcon(QStringLiteral("arrow.counterclockwise")), tr("Reset Timer"), this,
                              [this] { m_model.resetTimer(); });
    m_resetAction->setObjectName(QStringLiteral("resetTimerAction"));
    addSeparator();
    m_openAction = addAction(symbolIcon(QStringLiteral("macwindow")), tr("Open Hourvane"), this, [this] {
        if (m_openMainWindow)
            m_openMainWindow();
    });
    m_openAction->setObjectName(QStringLiteral("openHourvaneAction"));
    m_refreshAction = addAction(symbolIcon(QStringLiteral("arrow.clockwise")), tr("Refresh"), this,
                                [this] { m_model.refreshCurrentMode(); });
    m_refreshAction->setObjectName(QStringLiteral("refreshAction"));
    m_quitAction = addAction(symbolIcon(QStringLiteral("power")), tr("Quit"), this, [this] {
        if (m_quit)
            m_quit();
    });
    m_quitAction->setObjectName(QStringLiteral("quitAction"));

    connect(&m_model, &AppModel::timerSessionChanged, this, &TimerMenuBarView::rebuild);
    connect(&m_model, &AppModel::apiTokenChanged, this, &TimerMenuBarView::rebuild);
    connect(this, &QMenu::aboutToShow, this, &TimerMenuBarView::rebuild);
    rebuild();
}

QIcon TimerMenuBarView::symbolIcon(const QString &name) const
{
    return SystemSymbol::icon(name, palette().color(QPalette::WindowText));
}

bool TimerMenuBarView::hasTimerValue() const
{
    const TimerSession &session = m_model.timerSession();
    return session.running || session.accumulatedSeconds > 0;
}

QString TimerMenuBarView::shortened(const QString &text)
{
    // Counted as the user sees them: an accented letter or an emoji is one.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    qsizetype cut = 0;
    while (finder.toNextBoundary() != -1) {
        ++count;
        if (count == keptStatusCharacters)
            cut = finder.position();
        if (count > maximumStatusCharacters)
            return text.left(cut) + QStringLiteral("...");
    }
    return text;
}

QString TimerMenuBarView::statusLine() const
{
    const TimerSession &session = m_model.timerSession();
    if (session.running)
        return session.description.isEmpty() ? tr("Running") : firstLine(shortened(session.description));
    if (session.accumulatedSeconds > 0)
        return tr("Paused");
    return m_model.isAuthenticated() ? tr("Ready") : tr("Sign in required");
}

void TimerMenuBarView::rebuild()
{
    const TimerSession &session = m_model.timerSession();
    const QString status = statusLine();
    m_statusLabel->setText(status);
    m_header->setText(tr("Hourvane") + QStringLiteral(" — ") + escapedMenuText(status));

    const TimerCommand command = session.running                ? TimerCommand::stop
                                 : session.accumulatedSeconds > 0 ? TimerCommand::resume
                                                                  : TimerCommand::start;
    if (command != m_timerCommand) {
        m_timerCommand = command;
        switch (command) {
        case TimerCommand::stop:
            m_timerAction->setText(tr("Stop Timer"));
            m_timerAction->setIcon(m_stopIcon);
            break;
        case TimerCommand::resume:
            m_timerAction->setText(tr("Resume Timer"));
            m_timerAction->setIcon(m_playIcon);
            break;
        case TimerCommand::start:
            m_timerAction->setText(tr("Start Timer"));
            m_timerAction->setIcon(m_playIcon);
            break;
        }
    }
    m_saveAction->setEnabled(hasTimerValue() && !session.running);
    m_resetAction->setEnabled(hasTimerValue());
}

void TimerMenuBarView::runTimerCommand()
{
    switch (m_timerCommand.value_or(TimerCommand::start)) {
    case TimerCommand::stop:
        m_model.saveTimer();
        return;
    case TimerCommand::resume: {
        // The session's own project and text, as they stand at the click.
        const TimerSession session = m_model.timerSession();
        m_model.resumeTimer(session.projectID, session.description);
        return;
    }
    case TimerCommand::start:
        m_model.startTimer(std::nullopt, QString());
        return;
    }
}
