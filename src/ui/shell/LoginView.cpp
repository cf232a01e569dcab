/*
 * Builds the sign-in form and sends its texts to the model. A vertical layout stacks the logo and
 * name, the subtitle, the e-mail, password and 2FA fields, an "Advanced" disclosure holding the
 * base URL field, and the Sign In button. Two expanding spacers around them keep the block
 * vertically centred. Sign In is enabled only while the e-mail and the password are both
 * non-empty, and this is rechecked on every text change. Pressing it commits the base URL field,
 * then passes all three texts to the model's connect. The e-mail field starts with the model's
 * stored address.
 */
#include "ui/shell/LoginView.h"

#include "app/AppModel.h"
#include "ui/kit/BrandLogo.h"
#include "ui/kit/KitFont.h"
#include "ui/kit/ReturnKeyPress.h"
#include "ui/kit/SoftButton.h"
#include "ui/kit/SoftSecureField.h"
#include "ui/kit/SoftTextField.h"
#include "ui/shell/BaseURLField.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int formMaxWidth = 430;

// Plain text format keeps a label from reading its text as rich text. The colour goes in through
// the palette's WindowText role, which a label draws its text with.
QLabel *makeLabel(const QString &text, const QFont &font, const QColor &colour, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFont(font);
    label->setTextFormat(Qt::PlainText);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

// As wide as the room allows up to the widget's maximum width, and centred.
// (An aligned layout item would keep only its preferred width.)
QHBoxLayout *centred(QWidget *widget)
{
    // Worked example: the view is 670 wide less 56 of margin on each side, leaving 558. The
    // widget's 1000 stretch takes all it may up to its 430 maximum, and the equal stretches split
    // the 128 left into 64 on each side.
    widget->setSizePolicy(QSizePolicy::Expanding, widget->sizePolicy().verticalPolicy());
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addStretch(1);
    row->addWidget(widget, 1000);
    row->addStretch(1);
    return row;
}

}

LoginView::LoginView(AppModel &model, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
    , m_email(new SoftTextField(QStringLiteral("Email address"), QStringLiteral("envelope"), this))
    , m_password(new SoftSecureField(QStringLiteral("Password"), QStringLiteral("lock"), this))
    , m_twoFactorCode(new SoftTextField(QStringLiteral("2FA code (optional)"), QStringLiteral("number"), this))
    , m_advancedToggle(new QToolButton(this))
    , m_advancedContent(new QWidget(this))
    , m_baseURL(new BaseURLField(model, m_advancedContent))
    , m_signIn(new SoftButton(SoftButton::Style::Primary, QStringLiteral("Sign In"), QStringLiteral("arrow.right"), this))
{
    setObjectName(QStringLiteral("loginView"));
    m_email->setObjectName(QStringLiteral("emailField"));
    m_password->setObjectName(QStringLiteral("passwordField"));
    m_twoFactorCode->setObjectName(QStringLiteral("twoFactorField"));
    m_advancedToggle->setObjectName(QStringLiteral("advancedToggle"));
    m_signIn->setObjectName(QStringLiteral("signInButton"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(56, 30, 56, 30);
    layout->setSpacing(24);
    // This spacer and its twin at the end share any spare height equally, so the form sits in the
    // middle; each keeps at least 12 pixels.
    layout->addItem(new QSpacerItem(0, 12, QSizePolicy::Minimum, QSizePolicy::Expanding));

    auto *header = new QHBoxLayout;
    header->setSpacing(12);
    header->addStretch();
    header->addWidget(new BrandLogo(44, this), 0, Qt::AlignVCenter);
    header->addWidget(makeLabel(QStringLiteral("Hourvane"), KitFont::system(28, QFont::Bold),
                                QColor(QStringLiteral("#0f172a")), this),
                      0, Qt::AlignVCenter);
    header->addStretch();
    layout->addLayout(header);

    QLabel *subtitle = makeLabel(QStringLiteral("Sign in to start tracking"), KitFont::system(18, QFont::Medium),
                                 QColor(QStringLiteral("#475569")), this);
    layout->addWidget(subtitle, 0, Qt::AlignHCenter);

    // The "Advanced" disclosure: its own control opens and closes it.
    const QColor muted(QStringLiteral("#475569"));
    m_advancedToggle->setText(QStringLiteral("Advanced"));
    m_advancedToggle->setAccessibleName(QStringLiteral("Advanced"));
    // Checkable, so each press flips its state and emits toggled, which opens or closes the
    // content.
    m_advancedToggle->setCheckable(true);
    m_advancedToggle->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_advancedToggle->setAutoRaise(true);
    m_advancedToggle->setFont(KitFont::system(13, QFont::Medium));
    m_advancedToggle->setFocusPolicy(Qt::StrongFocus);
    QPalette togglePalette = m_advancedToggle->palette();
    togglePalette.setColor(QPalette::ButtonText, muted);
    togglePalette.setColor(QPalette::WindowText, muted);
    m_advancedToggle->setPalette(togglePalette);
    // A disclosure, not a toggle button: no sunken face while it is open, only
    // the turned arrow; a thin ring shows keyboard focus.
    m_advancedToggle->setStyleSheet(QStringLiteral("QToolButton { border: 1px solid transparent; border-radius: 4px;"
                                                   " background: transparent; padding: 1px 2px; }"
                                                   "QToolButton:focus { border-color: palette(highlight); }"));
    auto *advancedLayout = new QVBoxLayout(m_advancedContent);
    advancedLayout->setContentsMargins(0, 8, 0, 0);
    advancedLayout->addWidget(m_baseURL);

    auto *inputs = new QWidget(this);
    inputs->setMaximumWidth(formMaxWidth);
    auto *inputsLayout = new QVBoxLayout(inputs);
    inputsLayout->setContentsMargins(0, 0, 0, 0);
    inputsLayout->setSpacing(12);
    inputsLayout->addWidget(m_email);
    inputsLayout->addWidget(m_password);
    inputsLayout->addWidget(m_twoFactorCode);
    auto *disclosure = new QVBoxLayout;
    disclosure->setSpacing(0);
    disclosure->addWidget(m_advancedToggle, 0, Qt::AlignLeft);
    disclosure->addWidget(m_advancedContent);
    inputsLayout->addLayout(disclosure);
    layout->addLayout(centred(inputs));

    m_signIn->setMaximumWidth(formMaxWidth + 28); // the face is 430 wide; the rest is room for its glow
    layout->addLayout(centred(m_signIn));
    layout->addItem(new QSpacerItem(0, 12, QSizePolicy::Minimum, QSizePolicy::Expanding));

    // Set directly because the toggled connection is made below and an unchecked button emits
    // nothing at start; without this call the content would show with no arrow.
    setAdvancedShown(false);
    m_email->setText(m_model.apiEmail());
    // Runs before the text connections: with the stored address filled in and the password empty,
    // the button starts disabled.
    updateSignInEnabled();

    // Whatever changes the texts, not only keys: assistive technology and
    // input methods set them too.
    connect(m_email, &SoftField::textChanged, this, &LoginView::updateSignInEnabled);
    connect(m_password, &SoftField::textChanged, this, &LoginView::updateSignInEnabled);
    connect(m_advancedToggle, &QToolButton::toggled, this, &LoginView::setAdvancedShown);
    connect(m_signIn, &QAbstractButton::clicked, this, &LoginView::signIn);
    ReturnKeyPress::install(m_advancedToggle);

    // The chain links the fields' inner editors, which take the focus, rather than their wrappers.
    // While the disclosure is closed, Tab passes over the hidden base URL editor.
    setTabOrder(m_email->lineEdit(), m_password->lineEdit());
    setTabOrder(m_password->lineEdit(), m_twoFactorCode->lineEdit());
    setTabOrder(m_twoFactorCode->lineEdit(), m_advancedToggle);
    setTabOrder(m_advancedToggle, m_baseURL->lineEdit());
    setTabOrder(m_baseURL->lineEdit(), m_signIn);
}

void LoginView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Typing starts in the e-mail field, as in any sign-in window.
    if (!isAncestorOf(QApplication::focusWidget()))
        m_email->setFocus(Qt::OtherFocusReason);
}

void LoginView::updateSignInEnabled()
{
    // Nothing is trimmed: a password of spaces counts as filled.
    m_signIn->setEnabled(!m_email->text().isEmpty() && !m_password->text().isEmpty());
}

void LoginView::setAdvancedShown(bool shown)
{
    m_advancedToggle->setArrowType(shown ? Qt::DownArrow : Qt::RightArrow);
    m_advancedContent->setVisible(shown);
}

void LoginView::signIn()
{
    // A base URL still being typed counts: hand it over before signing in.
    m_baseURL->commit();
    // The texts go over as typed, untrimmed, and the 2FA code may be empty.
    m_model.connect(m_email->text(), m_password->text(), m_twoFactorCode->text());
}
