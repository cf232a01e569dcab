/*
 * Builds a fixed-height input card: a symbol in a 22-point slot and a frameless line edit laid out
 * in a row, on a white outlined card that the widget paints behind them. The title serves as
 * placeholder and accessible name and is read back from the placeholder; the line edit's text
 * signals are forwarded unchanged, and focus given to the card goes to the line edit.
 */
#include "ui/kit/SoftField.h"

#include "ui/kit/KitFont.h"
#include "ui/kit/KitPainter.h"
#include "ui/kit/SymbolView.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>

namespace {

constexpr int cardHeight = 58;
constexpr qreal cornerRadius = 8;
constexpr int iconSlotWidth = 22;

}

SoftField::SoftField(const QString &title, const QString &systemImage, bool secure, QWidget *parent)
    : QFrame(parent)
    , m_icon(new SymbolView(systemImage, 17, QColor(QStringLiteral("#334155")), QFont::Medium, this))
    , m_input(new QLineEdit(this))
{
    setFixedHeight(cardHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    m_icon->setFixedWidth(iconSlotWidth);
    m_icon->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);

    m_input->setFrame(false);
    m_input->setPlaceholderText(title);
    m_input->setFont(KitFont::system(16));
    m_input->setAccessibleName(title);
    // A secure field shows the password echo in place of typed characters.
    m_input->setEchoMode(secure ? QLineEdit::Password : QLineEdit::Normal);
    m_input->setAttribute(Qt::WA_MacShowFocusRect, false);
    // The card is white in every theme, so the input keeps dark text on it.
    QPalette inputPalette = m_input->palette();
    // Base is transparent so the white card this widget paints shows through the edit.
    inputPalette.setColor(QPalette::Base, Qt::transparent);
    inputPalette.setColor(QPalette::Text, QColor(QStringLiteral("#0f172a")));
    inputPalette.setColor(QPalette::PlaceholderText, QColor(QStringLiteral("#94a3b8")));
    m_input->setPalette(inputPalette);
    m_input->setAutoFillBackground(false);
    m_input->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; }"));

    auto *layout = new QHBoxLayout(this);
    // 18 points at either side and 14 between icon and input; the input takes all the spare width.
    layout->setContentsMargins(18, 0, 18, 0);
    layout->setSpacing(14);
    layout->addWidget(m_icon);
    layout->addWidget(m_input, 1);

    setFocusProxy(m_input);
    setAccessibleName(title);

    connect(m_input, &QLineEdit::textChanged, this, &SoftField::textChanged);
    connect(m_input, &QLineEdit::textEdited, this, &SoftField::textEdited);
    connect(m_input, &QLineEdit::editingFinished, this, &SoftField::editingFinished);
}

QString SoftField::title() const
{
    return m_input->placeholderText();
}

QString SoftField::systemImage() const
{
    return m_icon->name();
}

QString SoftField::text() const
{
    return m_input->text();
}

void SoftField::setText(const QString &text)
{
    // Setting the same text again is skipped, so QLineEdit::setText does not run and the cursor
    // stays where it is.
    if (m_input->text() != text)
        m_input->setText(text);
}

void SoftField::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a point in, so the centred 1-point outline stays inside the widget.
    const QPainterPath card = KitPainter::continuousRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius);
    painter.fillPath(card, Qt::white);
    KitPainter::strokeOutline(painter, card, QColor(QStringLiteral("#d8dee8")));
}
