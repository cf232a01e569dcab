/*
 * Builds the settings sheet once, in the constructor, and then keeps it in step with AppModel.
 * Model signals call the show methods, which refill the account label, the workspace list and the
 * checkbox with those widgets' signals blocked. User actions call back into the model. Workspace
 * rows carry their id as item data, with an invalid value standing for no workspace, and both
 * directions compare ids through std::optional. Closing is reported as dismissRequested, and
 * however the sheet hides, hideEvent commits the base URL first.
 */
#include "ui/shell/CompactSettingsView.h"

#include "BuildInfo.h"
#include "app/AppModel.h"
#include "ui/kit/BrandButton.h"
#include "ui/kit/BrandLogo.h"
#include "ui/kit/KitFont.h"
#include "ui/kit/ReturnKeyPress.h"
#include "ui/kit/SystemColors.h"
#include "ui/kit/SystemSymbol.h"
#include "ui/shell/BaseURLField.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// Plain-text format means names and emails are never read as rich text. Secondary labels take the
// half-strength text colour from their own palette.
QLabel *makeLabel(const QString &text, const QFont &font, QWidget *parent, bool secondary = false)
{
    auto *label = new QLabel(text, parent);
    label->setFont(font);
    label->setTextFormat(Qt::PlainText);
    if (secondary) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, SystemColors::secondaryLabel(palette));
        label->setPalette(palette);
    }
    return label;
}

QLabel *makeCaption(const QString &text, QWidget *parent)
{
    // Captions are DemiBold, caption-sized and secondary in colour.
    return makeLabel(text, KitFont::style(KitFont::TextStyle::Caption, QFont::DemiBold), parent, true);
}

QVBoxLayout *makeGroup(int spacing)
{
    // A column without margins, so nested groups line up with the sheet's 24-pixel margins.
    auto *group = new QVBoxLayout;
    group->setContentsMargins(0, 0, 0, 0);
    group->setSpacing(spacing);
    return group;
}

// An empty build string falls back; for example, an empty short version shows 0.1.0.
QString textOr(const char *value, const char *fallback)
{
    const QString text = QString::fromUtf8(value);
    return text.isEmpty() ? QString::fromUtf8(fallback) : text;
}

}

CompactSettingsView::CompactSettingsView(AppModel &model, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
    , m_account(makeLabel({}, KitFont::style(KitFont::TextStyle::Callout), this, true))
    , m_workspacePicker(new QComboBox(this))
    , m_baseURL(new BaseURLField(model, this))
    , m_hideDockIcon(new QCheckBox(QStringLiteral("Hide taskbar icon and use tray only"), this))
{
    setObjectName(QStringLiteral("settingsView"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(18);

    // Header: logo, name and account, close button.
    auto *header = new QHBoxLayout;
    header->setSpacing(12);
    header->addWidget(new BrandLogo(42, this), 0, Qt::AlignVCenter);
    auto *titles = makeGroup(3);
    titles->addWidget(makeLabel(QStringLiteral("Hourvane"), KitFont::style(KitFont::TextStyle::Title3, QFont::Bold), this));
    m_account->setObjectName(QStringLiteral("accountLabel"));
    titles->addWidget(m_account);
    header->addLayout(titles);
    header->addStretch();
    auto *close = new QPushButton(this);
    close->setObjectName(QStringLiteral("closeButton"));
    close->setToolTip(QStringLiteral("Close"));
    close->setAccessibleName(QStringLiteral("Close"));
    close->setFixedSize(30, 30);
    // Close shows only an icon, so its tooltip and accessible name carry its meaning.
    close->setIcon(SystemSymbol::icon(QStringLiteral("xmark"), QColor(QStringLiteral("#475569")), QFont::DemiBold));
    close->setIconSize(QSize(17, 17));
    close->setCursor(Qt::PointingHandCursor);
    // Keyboard focus gets a 2-pixel border in the palette's highlight colour on the otherwise flat
    // button.
    close->setStyleSheet(QStringLiteral("QPushButton { background: #f8fafc; border: 1px solid #d8dee8; border-radius: 8px; }"
                                        "QPushButton:focus { border: 2px solid palette(highlight); }"));
    header->addWidget(close, 0, Qt::AlignVCenter);
    layout->addLayout(header);

    // Workspace.
    auto *workspace = makeGroup(12);
    QLabel *workspaceCaption = makeCaption(QStringLiteral("Workspace"), this);
    // Screen readers on Linux name a combo box by the label tied to it.
    workspaceCaption->setBuddy(m_workspacePicker);
    workspace->addWidget(workspaceCaption);
    m_workspacePicker->setObjectName(QStringLiteral("workspacePicker"));
    m_workspacePicker->setAccessibleName(QStringLiteral("Workspace"));
    // The picker widens to its longest workspace name; AlignLeft keeps the layout from stretching
    // it.
    m_workspacePicker->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    workspace->addWidget(m_workspacePicker, 0, Qt::AlignLeft);
    layout->addLayout(workspace);

    // Base URL.
    auto *baseURL = makeGroup(12);
    baseURL->addWidget(makeCaption(QStringLiteral("API Base URL"), this));
    baseURL->addWidget(m_baseURL);
    layout->addLayout(baseURL);

    m_hideDockIcon->setObjectName(QStringLiteral("hideDockIconCheckBox"));
    layout->addWidget(m_hideDockIcon);

    // Actions.
    auto *actions = new QHBoxLayout;
    auto *refresh = new BrandButton(BrandButton::Style::Neutral, QStringLiteral("Refresh"), QStringLiteral("arrow.clockwise"), this);
    refresh->setObjectName(QStringLiteral("refreshButton"));
    auto *signOut = new BrandButton(BrandButton::Style::Primary, QStringLiteral("Sign Out"),
                                    QStringLiteral("rectangle.portrait.and.arrow.right"), this);
    signOut->setObjectName(QStringLiteral("signOutButton"));
    actions->addWidget(refresh);
    actions->addStretch();
    actions->addWidget(signOut);
    layout->addLayout(actions);

    auto *divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Plain);
    QPalette dividerPalette = divider->palette();
    // The divider's line is drawn in WindowText, so that role is set to the separator tint.
    dividerPalette.setColor(QPalette::WindowText, SystemColors::separatorColor(dividerPalette));
    divider->setPalette(dividerPalette);
    layout->addWidget(divider);

    // About.
    auto *about = makeGroup(6);
    about->addWidget(makeCaption(QStringLiteral("About Hourvane"), this));
    // Shows, for example, "Version 0.1.0 (dev)" when both build strings are empty.
    QLabel *version = makeLabel(QStringLiteral("Version %1 (%2)").arg(appVersion(), buildNumber()),
                                KitFont::style(KitFont::TextStyle::Callout), this);
    version->setObjectName(QStringLiteral("versionLabel"));
    about->addWidget(version);
    about->addWidget(makeLabel(QStringLiteral("Native Linux timer companion for the Hourvane web app."),
                               KitFont::style(KitFont::TextStyle::Caption), this, true));
    layout->addLayout(about);

    // Enter in the base URL field only finishes the edit; no button of the
    // sheet stands as the dialog's default. A focused button still presses
    // with Return: the kit's buttons do so themselves.
    for (QPushButton *button : findChildren<QPushButton *>())
        button->setAutoDefault(false);
    // Close is a plain QPushButton rather than one of the kit's buttons, so it gets ReturnKeyPress
    // here.
    ReturnKeyPress::install(close);

    // Fills everything from the model once before connecting, because the signals only report
    // later changes.
    showAccount();
    showWorkspaces();
    showHideDockIcon();

    connect(&m_model, &AppModel::apiEmailChanged, this, &CompactSettingsView::showAccount);
    connect(&m_model, &AppModel::apiWorkspacesChanged, this, &CompactSettingsView::showWorkspaces);
    // A new list and a new selected id both lead to showWorkspaces, which rebuilds the whole list
    // either way.
    connect(&m_model, &AppModel::apiWorkspaceIDChanged, this, &CompactSettingsView::showWorkspaces);
    connect(&m_model, &AppModel::hideDockIconChanged, this, &CompactSettingsView::showHideDockIcon);

    // `activated` comes only from the user's choice, never from the list being refilled.
    connect(m_workspacePicker, &QComboBox::activated, this, [this](int row) {
        const QVariant value = m_workspacePicker->itemData(row);
        // The placeholder row's invalid data selects no workspace.
        m_model.selectWorkspace(value.isValid() ? std::optional<qint64>(value.toLongLong()) : std::nullopt);
    });
    // clicked fires only on user action, not on setChecked, so showing the model's value never
    // writes it back.
    connect(m_hideDockIcon, &QCheckBox::clicked, this, [this](bool checked) { m_model.setHideDockIcon(checked); });
    connect(refresh, &QAbstractButton::clicked, this, [this] {
        // Commits the typed URL first, so the refresh uses it rather than the model's older value.
        m_baseURL->commit();
        m_model.refreshCurrentMode();
    });
    connect(signOut, &QAbstractButton::clicked, this, [this] {
        // The sheet is dismissed after disconnecting; hideEvent will still commit the URL field.
        m_model.disconnectRemote();
        dismiss();
    });
    connect(close, &QAbstractButton::clicked, this, &CompactSettingsView::dismiss);
}

QString CompactSettingsView::appVersion()
{
    return textOr(BuildInfo::shortVersion, "0.1.0");
}

QString CompactSettingsView::buildNumber()
{
    return textOr(BuildInfo::buildNumber, "dev");
}

void CompactSettingsView::showAccount()
{
    const QString &email = m_model.apiEmail();
    // An empty email shows the generic connected text.
    m_account->setText(email.isEmpty() ? QStringLiteral("Connected to Hourvane API") : email);
}

void CompactSettingsView::showWorkspaces()
{
    // Blocks the picker's signals while clear, addItem and setCurrentIndex run, so the rebuild
    // emits no index changes.
    const QSignalBlocker blocker(m_workspacePicker);
    m_workspacePicker->clear();
    const QList<APIWorkspace> &workspaces = m_model.apiWorkspaces();
    if (workspaces.isEmpty())
        m_workspacePicker->addItem(QStringLiteral("No workspace loaded"), QVariant());
    for (const APIWorkspace &workspace : workspaces)
        m_workspacePicker->addItem(workspace.name, QVariant::fromValue<qlonglong>(workspace.id));

    // The row whose value is the selected id; none when nothing matches.
    const std::optional<qint64> selected = m_model.apiWorkspaceID();
    int current = -1;
    for (int row = 0; row < m_workspacePicker->count(); ++row) {
        const QVariant value = m_workspacePicker->itemData(row);
        const std::optional<qint64> rowValue = value.isValid() ? std::optional<qint64>(value.toLongLong()) : std::nullopt;
        // Compares the optionals. With rows for ids 7 and 42 and a selection of 42, row 1 matches.
        // With workspaces loaded and nothing selected, no row has invalid data, so current stays
        // -1.
        if (rowValue == selected) {
            current = row;
            break;
        }
    }
    // An index of -1 leaves the combo box showing no item.
    m_workspacePicker->setCurrentIndex(current);
}

void CompactSettingsView::showHideDockIcon()
{
    // Blocked so that setChecked's toggled signal reaches no one during the refresh.
    const QSignalBlocker blocker(m_hideDockIcon);
    m_hideDockIcon->setChecked(m_model.hideDockIcon());
}

void CompactSettingsView::dismiss()
{
    emit dismissRequested();
}

void CompactSettingsView::hideEvent(QHideEvent *event)
{
    // However the sheet closes (its button, Sign Out, Escape), a base URL still
    // being typed is kept.
    m_baseURL->commit();
    QWidget::hideEvent(event);
}
