/*
 * Shows the timer panel as two pages in a stacked layout. The setup form (project, task, tag,
 * billable, Start Timer and the latest entry) shows while the session holds no time, and the
 * running page (status, large clock, billable badge, summary, Stop, Pause/Resume and the today and
 * week totals) shows while it runs or holds time. The view keeps its own copy of the chosen
 * project, description and tag, and overwrites it from the model only when a published session
 * differs from the last one copied. Model signals drive the show methods, and a one-second ticker
 * recomputes the clock from the injected wall clock and refreshes the totals when the local day
 * changes.
 */
#include "ui/shell/TimerDashboardView.h"

#include "app/AppModel.h"
#include "domain/ColorHex.h"
#include "domain/DurationFormatter.h"
#include "domain/SaturatingMath.h"
#include "domain/TimesheetAggregator.h"
#include "ui/kit/Brand.h"
#include "ui/kit/BrandLogo.h"
#include "ui/kit/KitFont.h"
#include "ui/kit/KitPainter.h"
#include "ui/kit/ReturnKeyPress.h"
#include "ui/kit/SoftButton.h"
#include "ui/kit/SoftTextField.h"
#include "ui/kit/SymbolView.h"
#include "ui/kit/SystemColors.h"
#include "ui/kit/SystemSymbol.h"
#include "ui/shell/BillableControl.h"
#include "ui/shell/ProjectSelectionField.h"
#include "ui/shell/TagSelectionField.h"
#include "ui/shell/TimerRoundAction.h"
#include "ui/shell/TimerSummaryRows.h"
#include "ui/views/LocalDateText.h"

#include <QFontMetricsF>
#include <QHash>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QShortcut>
#include <QShowEvent>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Left and right inset of the content column on both pages and of the totals footer.
constexpr int sideInset = 56;
// Top inset of both pages; the setup page keeps it at the bottom as well.
constexpr int edgeInset = 30;
// Vertical gap between the stacked blocks of each page.
constexpr int stackSpacing = 26;
// Maximum width of the form inputs, the billable control and the Start Timer face.
constexpr int formWidth = 486;
// Maximum width of the running page's summary card.
constexpr int summaryWidth = 566;

QColor hex(const char *text)
{
    // Colour from a hex literal, used throughout the panel's painting.
    return QColor(QLatin1String(text));
}

QLabel *plainLabel(const QString &text, const QFont &font, const QColor &colour, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    // Plain text, so a name containing markup characters shows as typed.
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    QPalette palette = label->palette();
    // WindowText is the role a QLabel draws its text in, so this sets the label's colour.
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

// Like plainLabel, but keeping the palette's text colour; the totals figures use it.
QLabel *defaultColourLabel(const QFont &font, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    return label;
}

int ceilInt(qreal value)
{
    // Rounds up, so a measured width or height never loses its last partial pixel.
    return static_cast<int>(std::ceil(value));
}

// A widget that only holds others, as wide as its column allows.
QWidget *row(QWidget *parent, int maximumWidth = QWIDGETSIZE_MAX)
{
    auto *widget = new QWidget(parent);
    // Expanding width lets the row fill its column up to maximumWidth, while the height stays at
    // its hint.
    widget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    widget->setMaximumWidth(maximumWidth);
    return widget;
}

// Adds the widget as wide as the column allows up to its maximum width, centred.
void addCentred(QVBoxLayout *column, QWidget *widget)
{
    auto *line = new QHBoxLayout;
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(0);
    // The widget takes the width first; what is left beyond its maximum is split evenly.
    line->addStretch(1);
    // For example, a column 700 wide and a maximum of 486 leave 214, about 107 on each side.
    line->addWidget(widget, 1000);
    line->addStretch(1);
    column->addLayout(line);
}

}

// The green capsule of the running layout: "Running"/"Paused" behind a dot,
// or "Billable" behind the dollar symbol.
class TimerPill : public QWidget
{
public:
    // padding is the room at each end of the capsule; an empty symbol draws a dot instead.
    TimerPill(const QString &symbol, const QString &text, qreal padding, QWidget *parent)
        : QWidget(parent)
        , m_symbol(symbol)
        , m_text(text)
        , m_padding(padding)
    {
        setAccessibleName(text);
        // With a fixed policy the layout gives the pill exactly its sizeHint, which follows the
        // text.
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

    QString text() const { return m_text; }
    void setText(const QString &text)
    {
        if (text == m_text)
            return;
        m_text = text;
        setAccessibleName(text);
        // The width depends on the text, so the layout must ask for the size again.
        updateGeometry();
        update();
    }

    QSize sizeHint() const override
    {
        // Both paddings, the leading dot or symbol, the gap and the text; for the status pill that
        // is 40 + 9 + 8 plus the text's advance. The height is always 44.
        return {ceilInt(2 * m_padding + leadingSide() + spacing + QFontMetricsF(font()).horizontalAdvance(m_text)),
                height};
    }
    // Never narrower than the full text, since the pill does not elide.
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        const QPainterPath capsule = KitPainter::continuousRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 9);
        painter.fillPath(capsule, hex("#eaf8ed"));
        KitPainter::strokeOutline(painter, capsule, hex("#cfead6"));

        const QColor green = hex("#16712e");
        const qreal middle = rect().height() / 2.0;
        const qreal side = leadingSide();
        const QRectF leading(m_padding, middle - side / 2, side, side);
        // The status pill has no symbol and gets a green dot; the billable badge draws its symbol.
        if (m_symbol.isEmpty()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(hex("#2fb451"));
            painter.drawEllipse(leading);
        } else {
            SystemSymbol::paint(painter, leading, m_symbol, green, QFont::Medium);
        }
        painter.setFont(font());
        painter.setPen(green);
        // The text box runs to the widget's full width from after the leading item; left alignment
        // keeps the text right beside it.
        painter.drawText(QRectF(leading.right() + spacing, 0, width(), rect().height()),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_text);
    }

private:
    static constexpr int height = 44;
    static constexpr qreal spacing = 8;
    static constexpr qreal dotSide = 9;

    static QFont font() { return KitFont::system(18, QFont::Medium); }
    qreal leadingSide() const { return m_symbol.isEmpty() ? dotSide : SystemSymbol::boxSide(18); }

    QString m_symbol;
    QString m_text;
    qreal m_padding;
};

// The large clock. Digits sit in cells of one width so the clock does not
// jitter as it counts, and the text shrinks (to 0.62 at least) to stay on
// one line when the hours grow.
//
// It changes every second, so it keeps each character's outline and blurred
// shadow once drawn and repaints only the cells whose character changed.
class TimerClockText : public QWidget
{
public:
    explicit TimerClockText(QWidget *parent)
        : QWidget(parent)
    {
        setAccessibleName(TimerDashboardView::tr("Elapsed time"));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // The line height at the full size of 88 plus 12 below for the shadow, so shrinking the
        // text never changes the row's height.
        setFixedHeight(ceilInt(QFontMetricsF(clockFont(fullSize)).height()) + shadowRoom);
    }

    QString text() const { return m_text; }
    void setText(const QString &text)
    {
        if (text == m_text)
            return;
        // The old text is kept so the changed cells can be found.
        const QString previous = std::exchange(m_text, text);
        setAccessibleDescription(text);
        updateChangedCells(previous);
    }

    // Asks for the full-size width; the layout may give less, and frameFor then scales the text.
    QSize sizeHint() const override { return {ceilInt(naturalWidth(m_text, fullSize)), height()}; }
    // A zero minimum width lets the column narrow the clock; the text shrinks to fit, down to
    // 0.62.
    QSize minimumSizeHint() const override { return {0, height()}; }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        // The frame, glyphs and figures are built lazily here after a change of size or shape.
        const Layout layout = layoutFor(m_text);
        // Only items meeting the update rectangle are drawn, which is what updateChangedCells
        // relies on.
        const QRectF dirty = event->rect();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Every shadow before any figure, so no shadow falls across a neighbouring figure.
        for (qsizetype i = 0; i < m_text.size(); ++i) {
            const Glyph &glyph = glyphFor(layout, m_text.at(i));
            // The shadow image placed relative to the character's baseline origin.
            const QRectF shadow(layout.origins.at(i) + glyph.shadowOrigin, QSizeF(glyph.shadow.size()));
            if (!glyph.shadow.isNull() && shadow.intersects(dirty))
                painter.drawImage(shadow.topLeft(), glyph.shadow);
        }
        for (qsizetype i = 0; i < m_text.size(); ++i) {
            const Glyph &glyph = glyphFor(layout, m_text.at(i));
            const QPointF origin = layout.origins.at(i);
            // The outline's bounds, grown by a pixel for antialiasing, decide whether the figure
            // meets the dirty area.
            if (glyph.outline.boundingRect().translated(origin).adjusted(-1, -1, 1, 1).intersects(dirty))
                drawFigure(painter, m_text.at(i), glyph, origin);
        }
    }

private:
    static constexpr qreal fullSize = 88;
    // Below this scale the text is not shrunk further and may run past the edges.
    static constexpr qreal minimumScale = 0.62;
    // Height kept below the text for the shadow's offset and blur.
    static constexpr int shadowRoom = 12;
    static constexpr qreal shadowBlur = 10;
    // The shadow falls 6 below the figure.
    static constexpr QPointF shadowOffset{0, 6};

    // A filled outline in device pixels and where it goes from the whole device pixel of its origin.
    struct Figure {
        QImage image;
        QPoint offset;
    };

    // The font and cells for texts of one shape (where the digits stand) at the widget's present size.
    struct Frame {
        QString shape;
        QSize size;
        // Zero marks a frame not yet built, which frameFor tests before reusing one.
        qreal pixelSize = 0;
        QFont font;
        // Left edge and width of each character's cell.
        QList<QPointF> cells;
        qreal baseline = 0;
    };

    // Where each character of a text goes.
    struct Layout {
        qreal pixelSize = 0;
        QFont font;
        QList<QPointF> cells;
        // Baseline origin of each character's outline.
        QList<QPointF> origins;
    };

    // A character's outline at the origin, its advance and its shadow, placed relative to that origin.
    struct Glyph {
        QPainterPath outline;
        qreal advance = 0;
        QImage shadow;
        QPointF shadowOrigin;
    };

    static QFont clockFont(qreal pixelSize) { return KitFont::system(pixelSize, QFont::Bold); }
    static QColor textColour() { return hex("#0f172a"); }
    // The widest digit's advance, so every digit gets the same cell and the clock does not shift
    // as digits change.
    static qreal digitCell(const QFontMetricsF &metrics)
    {
        qreal cell = 0;
        for (char digit = '0'; digit <= '9'; ++digit)
            cell = std::max(cell, metrics.horizontalAdvance(QLatin1Char(digit)));
        return cell;
    }
    // Total width at the given size: digits at the digit cell, every other character at its own
    // advance.
    static qreal naturalWidth(const QString &text, qreal pixelSize)
    {
        const QFontMetricsF metrics(clockFont(pixelSize));
        const qreal cell = digitCell(metrics);
        qreal width = 0;
        for (const QChar character : text)
            width += character.isDigit() ? cell : metrics.horizontalAdvance(character);
        return width;
    }

    const Frame &frameFor(const QString &text) const
    {
        // Every digit becomes '0', so 0:12:34 and 0:59:59 share one frame; only a different count
        // of digits or another separator position rebuilds it.
        QString shape = text;
        for (QChar &character : shape) {
            if (character.isDigit())
                character = QLatin1Char('0');
        }
        // Reused while it was built for this shape and this widget size.
        if (m_frame.pixelSize > 0 && m_frame.shape == shape && m_frame.size == size())
            return m_frame;

        const qreal natural = naturalWidth(shape, fullSize);
        // Fits the text, clamped: a natural width of 400 in a 300-wide widget gives 0.75 and a
        // pixel size of 66; in a 200-wide one 0.5 is raised to 0.62, so 54.56 is used and the text
        // overflows.
        const qreal scale = natural > width() ? std::max(minimumScale, width() / natural) : 1.0;
        Frame frame;
        frame.shape = shape;
        frame.size = size();
        frame.pixelSize = fullSize * scale;
        frame.font = clockFont(frame.pixelSize);
        const QFontMetricsF metrics(frame.font);
        const qreal cell = digitCell(metrics);
        qreal x = 0;
        for (const QChar character : shape) {
            const qreal advance = character.isDigit() ? cell : metrics.horizontalAdvance(character);
            // x holds the cell's left edge and y its width.
            frame.cells.append(QPointF(x, advance));
            x += advance;
        }
        // The whole run is centred horizontally in the widget.
        const qreal left = (width() - x) / 2;
        for (QPointF &cellSpan : frame.cells)
            cellSpan.rx() += left;
        // Centres one text line in the height left above the shadow room, then moves down by the
        // ascent to the baseline.
        frame.baseline = (height() - shadowRoom - metrics.height()) / 2 + metrics.ascent();
        m_frame = std::move(frame);
        // The figures kept were placed for the old cells; a resize would otherwise pile them up.
        m_figures.clear();
        return m_frame;
    }

    Layout layoutFor(const QString &text) const
    {
        const Frame &frame = frameFor(text);
        Layout layout{frame.pixelSize, frame.font, frame.cells, {}};
        layout.origins.reserve(text.size());
        for (qsizetype i = 0; i < text.size(); ++i) {
            // Each character centred in its cell.
            const QPointF cell = frame.cells.at(i);
            // Uses the glyph's own advance: a figure 30 wide in a cell 50 wide starts 10 into the
            // cell.
            const qreal advance = glyphFor(layout, text.at(i)).advance;
            layout.origins.append(QPointF(cell.x() + (cell.y() - advance) / 2, frame.baseline));
        }
        return layout;
    }

    const Glyph &glyphFor(const Layout &layout, QChar character) const
    {
        // Outlines and shadows depend on the pixel size, so a new size drops both the glyphs and
        // the figures.
        if (layout.pixelSize != m_glyphSize) {
            m_glyphs.clear();
            m_figures.clear();
            m_glyphSize = layout.pixelSize;
        }
        const auto found = m_glyphs.constFind(character.unicode());
        if (found != m_glyphs.constEnd())
            return *found;

        Glyph glyph;
        // The outline sits at the baseline origin (0, 0); each use translates it to its cell.
        glyph.outline.addText(0, 0, layout.font, QString(character));
        glyph.advance = QFontMetricsF(layout.font).horizontalAdvance(character);
        // A character with no outline, such as a space, gets no shadow image, and paintEvent skips
        // it when drawing shadows.
        if (!glyph.outline.isEmpty()) {
            // The shadow drawn once into an image of its own, the outline placed as the shadow's padding asks.
            const int pad = static_cast<int>(std::ceil(shadowBlur)) + 1;
            const QRectF bounds = glyph.outline.boundingRect();
            glyph.shadow = QImage(ceilInt(bounds.width()) + 2 * pad, ceilInt(bounds.height()) + 2 * pad,
                                  QImage::Format_ARGB32_Premultiplied);
            glyph.shadow.fill(Qt::transparent);
            QPainter painter(&glyph.shadow);
            QColor shadow(Qt::black);
            shadow.setAlphaF(0.08f);
            // The outline is moved so its bounds start at the padding inside the image.
            KitPainter::drawShadow(painter, glyph.outline.translated(pad - bounds.left(), pad - bounds.top()), shadow,
                                   shadowBlur, QPointF());
            // Maps the image back: its top left is the outline's top left less the padding, moved
            // 6 down by the shadow offset.
            glyph.shadowOrigin = bounds.topLeft() - QPointF(pad, pad) + shadowOffset;
        }
        // Cached per UTF-16 unit for the current pixel size.
        return *m_glyphs.insert(character.unicode(), glyph);
    }

    // Fills the outline at the origin from an image kept per character and
    // position within the device pixel, drawn on whole device pixels, so a
    // figure is rasterised once rather than every second.
    void drawFigure(QPainter &painter, QChar character, const Glyph &glyph, QPointF origin) const
    {
        // Figures are rasterised at the device pixel ratio, so a move to a screen with another
        // ratio drops them.
        const qreal ratio = devicePixelRatioF();
        if (ratio != m_figureRatio) {
            m_figures.clear();
            m_figureRatio = ratio;
        }
        // The origin in device pixels, split below into a whole pixel and a fraction.
        const QPointF device = origin * ratio;
        const QPointF whole(std::floor(device.x()), std::floor(device.y()));
        // The position within the pixel to 1/1024, far finer than antialiasing tells apart.
        const auto steps = [](qreal fraction) { return std::clamp(static_cast<int>(fraction * 1024), 0, 1023); };
        const int stepsX = steps(device.x() - whole.x());
        const int stepsY = steps(device.y() - whole.y());
        // The character sits above two 10-bit steps: at ratio 2, an origin x of 12.3 becomes 24.6,
        // so whole 24 and a step of 614.
        const quint64 key = (quint64(character.unicode()) << 20) | (quint64(stepsX) << 10) | quint64(stepsY);
        auto found = m_figures.constFind(key);
        if (found == m_figures.constEnd()) {
            const QPointF phase(stepsX / 1024.0, stepsY / 1024.0);
            const QRectF bounds = glyph.outline.boundingRect();
            // The figure's area in device pixels at this phase, rounded outwards and grown by a
            // pixel for antialiased edges.
            const QRect area = QRectF(bounds.topLeft() * ratio + phase, bounds.size() * ratio)
                                   .toAlignedRect()
                                   .adjusted(-1, -1, 1, 1);
            Figure figure{QImage(area.size(), QImage::Format_ARGB32_Premultiplied), area.topLeft()};
            figure.image.fill(Qt::transparent);
            QPainter figurePainter(&figure.image);
            figurePainter.setRenderHint(QPainter::Antialiasing);
            // Painting at the phase inside the image restores the fraction that is dropped when
            // the image is placed on a whole pixel.
            figurePainter.translate(phase - QPointF(area.topLeft()));
            figurePainter.scale(ratio, ratio);
            figurePainter.fillPath(glyph.outline, textColour());
            figurePainter.end();
            // The ratio set on the image makes drawImage place it at its logical size.
            figure.image.setDevicePixelRatio(ratio);
            found = m_figures.insert(key, figure);
        }
        // The whole device pixel plus the area's offset, divided back into logical coordinates.
        painter.drawImage((whole + QPointF(found->offset)) / ratio, found->image);
    }

    // What the character at the index covers, shadow included.
    QRectF glyphArea(const Layout &layout, qsizetype index, QChar character) const
    {
        // The outline's bounds united with the shadow image's rectangle, both at the character's
        // origin.
        const Glyph &glyph = glyphFor(layout, character);
        const QPointF origin = layout.origins.at(index);
        const QRectF outline = glyph.outline.boundingRect().translated(origin);
        const QRectF shadow(origin + glyph.shadowOrigin, QSizeF(glyph.shadow.size()));
        return outline.united(shadow);
    }

    void updateChangedCells(const QString &previous)
    {
        // Both layouts go through frameFor; a change of shape rebuilds the frame between the two
        // calls, which the comparison below detects.
        const Layout before = layoutFor(previous);
        const Layout after = layoutFor(m_text);
        // A different scale or set of cells, as when the text gains a digit, moves every
        // character, so the whole widget repaints.
        if (before.pixelSize != after.pixelSize || before.cells != after.cells) {
            update();
            return;
        }
        QRectF dirty;
        // Equal cells mean equal lengths, so both texts can be indexed; from 0:12:34 to 0:12:35
        // only the last cell, old and new glyph with their shadows, becomes dirty.
        for (qsizetype i = 0; i < m_text.size(); ++i) {
            if (previous.at(i) != m_text.at(i))
                dirty = dirty.united(glyphArea(before, i, previous.at(i))).united(glyphArea(after, i, m_text.at(i)));
        }
        // One pixel more each way for the antialiased edges.
        update(dirty.toAlignedRect().adjusted(-1, -1, 1, 1));
    }

    QString m_text;
    // The caches are mutable because the const paint, size and layout paths fill them.
    mutable Frame m_frame;
    mutable qreal m_glyphSize = 0;
    // Glyphs valid for m_glyphSize, keyed by UTF-16 unit.
    mutable QHash<char16_t, Glyph> m_glyphs;
    mutable qreal m_figureRatio = 0;
    // Rasterised figures keyed by character and sub-pixel phase, valid for m_figureRatio and the
    // current frame.
    mutable QHash<quint64, Figure> m_figures;
};

// One line of text cut short at its end when it does not fit.
class TimerElidedText : public QWidget
{
public:
    TimerElidedText(const QFont &font, const QColor &colour, QWidget *parent)
        : QWidget(parent)
        , m_colour(colour)
    {
        setFont(font);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    QString text() const { return m_text; }
    void setText(const QString &text)
    {
        if (text == m_text)
            return;
        m_text = text;
        setAccessibleName(text);
        update();
    }

    // Asks for the full text width; the zero minimum lets the layout narrow it, and paintEvent
    // then cuts the end short.
    QSize sizeHint() const override { return {ceilInt(QFontMetricsF(font()).horizontalAdvance(m_text)), lineHeight()}; }
    QSize minimumSizeHint() const override { return {0, lineHeight()}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setPen(m_colour);
        // Elided to the present width at each paint, so a resize needs no extra step.
        painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         QFontMetricsF(font()).elidedText(m_text, Qt::ElideRight, width()));
    }

private:
    int lineHeight() const { return ceilInt(QFontMetricsF(font()).height()); }

    QString m_text;
    QColor m_colour;
};

// The colour dot of the recent entry's project.
class TimerProjectDot : public QWidget
{
public:
    explicit TimerProjectDot(QWidget *parent)
        : QWidget(parent)
    {
        // A fixed 10 × 10 dot; setColour repaints only when the colour differs.
        setFixedSize(10, 10);
    }

    QColor colour() const { return m_colour; }
    void setColour(const QColor &colour)
    {
        if (colour == m_colour)
            return;
        m_colour = colour;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_colour);
        painter.drawEllipse(QRectF(rect()));
    }

private:
    QColor m_colour;
};

namespace {

// A band of the panel that reaches its edges: a light fill and a divider
// along one edge.
class PanelBand : public QWidget
{
public:
    enum class Divider { none, top, bottom };

    PanelBand(bool filled, Divider divider, QWidget *parent)
        : QWidget(parent)
        , m_filled(filled)
        , m_divider(divider)
    {
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        if (m_filled)
            painter.fillRect(rect(), hex("#fbfcff"));
        // The divider takes the separator colour from the palette and is a one-pixel strip along
        // the chosen edge.
        const QColor line = SystemColors::separatorColor(palette());
        if (m_divider == Divider::top)
            painter.fillRect(QRect(0, 0, width(), 1), line);
        else if (m_divider == Divider::bottom)
            painter.fillRect(QRect(0, height() - 1, width(), 1), line);
    }

private:
    bool m_filled;
    Divider m_divider;
};

// The orange slab that starts the timer: the play symbol, "Start Timer" and,
// at the far end, the keyboard hint on a lighter chip.
class StartTimerButton : public SoftButton
{
public:
    // Built with empty texts so the style draws only the slab; paintFace adds the symbol, title
    // and hint.
    explicit StartTimerButton(QWidget *parent)
        : SoftButton(Style::Primary, QString(), QString(), parent)
    {
        // The title is drawn here, beside the hint, not centred by the style.
        setAccessibleName(TimerDashboardView::tr("Start Timer"));
        setToolTip(hint());
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    static QString title() { return TimerDashboardView::tr("Start Timer"); }
    // Ctrl stands where the Mac's Command key would.
    static QString hint() { return TimerDashboardView::tr("Ctrl ↵"); }

    QSize sizeHint() const override
    {
        const QMargins margins = shadowMargins();
        // The label's width plus the glow margins across, and a 66-high slab plus the same margins
        // down.
        return {ceilInt(labelWidth()) + margins.left() + margins.right(), 66 + margins.top() + margins.bottom()};
    }
    // Never asks to be narrower than the whole label; the title still elides if the face ends up
    // smaller.
    QSize minimumSizeHint() const override { return sizeHint(); }

    // The room around the slab kept for its glow.
    QMargins glowMargins() const { return shadowMargins(); }

protected:
    void paintFace(QPainter &painter, const QRectF &face) override
    {
        // The style paints the slab (scaled while pressed) and leaves the painter transformed.
        SoftButton::paintFace(painter, face);
        // The label area, 26 in from each side of the face.
        const QRectF area = face.adjusted(labelPadding, 0, -labelPadding, 0);
        const qreal middle = area.center().y();

        const QFont font = labelFont();
        const qreal symbolSide = SystemSymbol::boxSide(font.pixelSize());
        SystemSymbol::paint(painter, QRectF(area.left(), middle - symbolSide / 2, symbolSide, symbolSide),
                            QStringLiteral("play.fill"), Qt::white, QFont::DemiBold);

        const QFont hintFont = KitFont::system(14, QFont::Medium);
        const QFontMetricsF hintMetrics(hintFont);
        // The chip around the hint: 12 at each side and 8 above and below.
        const QSizeF chip(hintMetrics.horizontalAdvance(hint()) + 2 * 12, hintMetrics.height() + 2 * 8);
        // Right-aligned in the label area and centred vertically.
        const QRectF chipRect(area.right() - chip.width(), middle - chip.height() / 2, chip.width(), chip.height());

        const qreal titleLeft = area.left() + symbolSide + labelSpacing;
        painter.setFont(font);
        painter.setPen(Qt::white);
        // The title gets what is left between the symbol and the chip, less one spacing, and
        // elides when that is too little.
        const qreal titleWidth = std::max<qreal>(0, chipRect.left() - labelSpacing - titleLeft);
        painter.drawText(QRectF(titleLeft, face.top(), titleWidth, face.height()),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         QFontMetricsF(font).elidedText(title(), Qt::ElideRight, titleWidth));

        QColor chipFill(Qt::white);
        chipFill.setAlphaF(0.16f);
        painter.fillPath(KitPainter::continuousRoundedRect(chipRect, 8), chipFill);
        painter.setFont(hintFont);
        painter.drawText(chipRect, Qt::AlignCenter | Qt::TextSingleLine, hint());
    }

private:
    static constexpr qreal labelPadding = 26;
    static constexpr qreal labelSpacing = 16;

    qreal labelWidth() const
    {
        const QFontMetricsF hintMetrics(KitFont::system(14, QFont::Medium));
        // Both paddings, the symbol, three spacings, the title, the hint and the chip's 2 × 12
        // padding.
        return 2 * labelPadding + SystemSymbol::boxSide(labelFont().pixelSize()) + 3 * labelSpacing
            + QFontMetricsF(labelFont()).horizontalAdvance(title()) + hintMetrics.horizontalAdvance(hint()) + 24;
    }
};

// The round orange Stop button: an orange disc with a white stop symbol.
class TimerStopButton : public TimerRoundAction
{
public:
    TimerStopButton(std::function<void()> action, QWidget *parent)
        : TimerRoundAction(Look{118, 18, 10, 36}, TimerDashboardView::tr("Stop"), QStringLiteral("stop.fill"),
                           std::move(action), parent)
    {
    }

protected:
    void paintDisc(QPainter &painter, const QRectF &disc) const override
    {
        QPainterPath circle;
        circle.addEllipse(disc);
        QColor glow = Brand::orange();
        glow.setAlphaF(0.32f);
        // An orange glow at alpha 0.32 offset 10 down, then the disc filled with a vertical
        // gradient over it.
        KitPainter::drawShadow(painter, circle, glow, 18, QPointF(0, 10));
        KitPainter::fillVerticalGradient(painter, circle, hex("#ff7a3d"), hex("#ff4f11"));
        const qreal side = SystemSymbol::boxSide(36);
        SystemSymbol::paint(painter, QRectF(disc.center().x() - side / 2, disc.center().y() - side / 2, side, side),
                            systemImage(), Qt::white, QFont::DemiBold);
    }

    // The title under the disc uses the palette's text colour.
    QColor titleColour() const override { return palette().color(QPalette::WindowText); }
};

struct TileSymbol {
    QString name;
    qreal size;
    QColor colour;
    QFont::Weight weight;
};

// A rounded tile of radius 10 with a symbol centred in it.
void paintSymbolTile(QPainter &painter, const QRect &bounds, const QColor &fill, const QColor &outline,
                     qreal outlineWidth, const TileSymbol &symbol)
{
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset keeps the outline on the tile.
    const QPainterPath tile = KitPainter::continuousRoundedRect(QRectF(bounds).adjusted(0.5, 0.5, -0.5, -0.5), 10);
    painter.fillPath(tile, fill);
    KitPainter::strokeOutline(painter, tile, outline, outlineWidth);
    const qreal side = SystemSymbol::boxSide(symbol.size);
    // The symbol's box is centred on the tile.
    const QPointF centre = QRectF(bounds).center();
    SystemSymbol::paint(painter, QRectF(centre.x() - side / 2, centre.y() - side / 2, side, side), symbol.name,
                        symbol.colour, symbol.weight);
}

// The recent entry's play button: a small light tile.
class RecentRestartButton : public QAbstractButton
{
public:
    explicit RecentRestartButton(QWidget *parent)
        : QAbstractButton(parent)
    {
        setAccessibleName(TimerDashboardView::tr("Start again"));
        setToolTip(TimerDashboardView::tr("Start again"));
        ReturnKeyPress::install(this);
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
        setFixedSize(42, 42);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        QColor fill(Qt::white);
        fill.setAlphaF(0.7f);
        const bool focused = hasFocus();
        // Focus shows as a 2-pixel highlight outline instead of the 1-pixel grey one.
        paintSymbolTile(painter, rect(), fill, focused ? palette().color(QPalette::Highlight) : hex("#d8dee8"),
                        focused ? 2 : 1,
                        {QStringLiteral("play.fill"), 13, palette().color(QPalette::WindowText), QFont::DemiBold});
    }
};

// The footer's clock tile; it only shows.
class HistoryTile : public QWidget
{
public:
    explicit HistoryTile(QWidget *parent)
        : QWidget(parent)
    {
        // Fixed 58 × 58; it has no click handling.
        setFixedSize(58, 58);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        paintSymbolTile(painter, rect(), Qt::white, hex("#d8dee8"), 1,
                        {QStringLiteral("clock.arrow.circlepath"), 24, hex("#334155"), QFont::Medium});
    }
};

}

TimerDashboardView::TimerDashboardView(AppModel &model, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
{
    setObjectName(QStringLiteral("timerDashboard"));
    // Both pages share one stack; showLayoutForSession picks which one is current.
    m_layouts = new QStackedLayout(this);
    m_setupLayout = buildSetupLayout();
    m_runningLayout = buildRunningLayout();
    m_layouts->addWidget(m_setupLayout);
    m_layouts->addWidget(m_runningLayout);

    // Each publish may or may not overwrite the form's copy; see sessionPublished.
    connect(&m_model, &AppModel::timerSessionChanged, this, &TimerDashboardView::sessionPublished);
    // A project change reaches three places: the field's choices, the running summary and the
    // recent entry's dot and name.
    connect(&m_model, &AppModel::projectListChanged, this, [this] {
        m_projectField->setProjects(m_model.projectList());
        showRunningState();
        showRecentEntry();
    });
    connect(&m_model, &AppModel::tagListChanged, this, [this] {
        // Tags appear in the field and the summary only; the recent strip shows none.
        m_tagField->setTags(m_model.tagList());
        showRunningState();
    });
    connect(&m_model, &AppModel::entryListChanged, this, [this] {
        // Every poll publishes the entries again, mostly unchanged: only a
        // different list is aggregated and shown again.
        if (m_shownEntries && *m_shownEntries == m_model.entryList())
            return;
        // Remembered so the next publish can be compared against what is on screen.
        m_shownEntries = m_model.entryList();
        showRecentEntry();
        showTotals();
    });
    // A settings change can move the week's start, so the totals recompute.
    connect(&m_model, &AppModel::appSettingsChanged, this, &TimerDashboardView::showTotals);

    // The panel appears: copy the session, then tick every second while it lives.
    syncFromSession();
    // After the session copy, so the page matches the session; the view is not yet visible, so no
    // focus moves here.
    showLayoutForSession();
    showRunningState();
    showRecentEntry();
    showTotals();

    m_ticker.setObjectName(QStringLiteral("ticker"));
    m_ticker.setParent(this);
    m_ticker.setInterval(1000);
    // PreciseTimer keeps each tick close to the second, so the shown seconds advance evenly.
    m_ticker.setTimerType(Qt::PreciseTimer);
    connect(&m_ticker, &QTimer::timeout, this, &TimerDashboardView::tick);
    // Runs for the view's whole life; tick recomputes from the wall clock, so a late tick still
    // shows the right time.
    m_ticker.start();
}

TimerDashboardView::~TimerDashboardView() = default;

// Builds the form page: a stretch on top, then logo, question, inputs, billable control, Start
// Timer and the recent strip.
QWidget *TimerDashboardView::buildSetupLayout()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("setupLayout"));
    auto *outer = new QVBoxLayout(page);
    // The top and bottom insets cover the whole page, the recent strip included; the side insets
    // apply only to the column.
    outer->setContentsMargins(0, edgeInset, 0, edgeInset);
    outer->setSpacing(0);
    auto *column = new QVBoxLayout;
    column->setContentsMargins(sideInset, 0, sideInset, 0);
    column->setSpacing(0);
    outer->addLayout(column);

    // The only flexible child: everything else sits together at the bottom.
    column->addSpacerItem(new QSpacerItem(0, 8, QSizePolicy::Minimum, QSizePolicy::Expanding));
    column->addSpacing(stackSpacing);

    auto *header = new QWidget(page);
    auto *headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(0, 0, 0, 0);
    headerRow->setSpacing(14);
    headerRow->addWidget(new BrandLogo(48, header), 0, Qt::AlignVCenter);
    headerRow->addWidget(plainLabel(tr("Hourvane"), KitFont::system(30, QFont::Bold), hex("#0f172a"), header), 0,
                         Qt::AlignVCenter);
    column->addWidget(header, 0, Qt::AlignHCenter);
    column->addSpacing(stackSpacing);

    column->addWidget(plainLabel(tr("What are you working on?"), KitFont::system(22, QFont::Medium), hex("#475569"), page),
                      0, Qt::AlignHCenter);
    column->addSpacing(stackSpacing);

    QWidget *inputs = row(page, formWidth);
    auto *inputStack = new QVBoxLayout(inputs);
    inputStack->setContentsMargins(0, 0, 0, 0);
    inputStack->setSpacing(12);
    // The fields start from the view's members as they stand now; syncFromSession in the
    // constructor then fills them from the session.
    m_projectField = new ProjectSelectionField(m_projectID, m_model.projectList(), inputs);
    m_projectField->setObjectName(QStringLiteral("projectField"));
    m_descriptionField = new SoftTextField(tr("Select task / activity"), QStringLiteral("doc.text"), inputs);
    m_descriptionField->setObjectName(QStringLiteral("descriptionField"));
    m_descriptionField->lineEdit()->setAccessibleName(tr("Task / activity"));
    m_tagField = new TagSelectionField(m_tagID, m_model.tagList(), inputs);
    m_tagField->setObjectName(QStringLiteral("tagField"));
    inputStack->addWidget(m_projectField);
    inputStack->addWidget(m_descriptionField);
    inputStack->addWidget(m_tagField);
    addCentred(column, inputs);
    column->addSpacing(stackSpacing);

    // A pick updates the view's copy, then showSelection mirrors it into every field, the billable
    // control and the running summary.
    connect(m_projectField, &ProjectSelectionField::selectionChanged, this, [this](const std::optional<QString> &id) {
        m_projectID = id;
        showSelection();
    });
    // The description follows every edit, so Start Timer sends the text as typed.
    connect(m_descriptionField, &SoftField::textChanged, this, [this](const QString &text) { m_description = text; });
    connect(m_tagField, &TagSelectionField::selectionChanged, this, [this](const std::optional<QString> &id) {
        m_tagID = id;
        showSelection();
    });

    // Starts off; showSelection sets it from whether a project is chosen.
    m_billable = new BillableControl(false, page);
    m_billable->setObjectName(QStringLiteral("billableControl"));
    m_billable->setMaximumWidth(formWidth);
    addCentred(column, m_billable);

    auto *startButton = new StartTimerButton(page);
    m_startButton = startButton;
    m_startButton->setObjectName(QStringLiteral("startTimerButton"));
    // The slab's glow lies outside its face; the face keeps the column's width and spacing.
    const QMargins glow = startButton->glowMargins();
    // The face keeps the form's width: with glow margins of 20 at each side, for example, the
    // button may be 526 wide.
    m_startButton->setMaximumWidth(formWidth + glow.left() + glow.right());
    // The glow's top margin comes out of the gap, so the face still sits 26 below the billable
    // control; a margin of 10 leaves 16.
    column->addSpacing(std::max(0, stackSpacing - glow.top()));
    addCentred(column, m_startButton);
    connect(m_startButton, &QAbstractButton::clicked, this, &TimerDashboardView::startTimer);

    // Ctrl+Return presses Start Timer while the form is on screen.
    m_startShortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return), this);
    m_startShortcutKeypad = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Enter), this);
    for (QShortcut *shortcut : {m_startShortcut, m_startShortcutKeypad}) {
        // A window shortcut fires anywhere in the window, which is why showLayoutForSession
        // disables both while the running page shows.
        shortcut->setContext(Qt::WindowShortcut);
        // Goes through click, so the shortcut and a press take the same clicked path.
        connect(shortcut, &QShortcut::activated, m_startButton, &QAbstractButton::click);
    }

    // The same correction for the glow below the face, then 28 more before the recent strip.
    outer->addSpacing(std::max(0, stackSpacing - glow.bottom()) + 28);
    outer->addWidget(buildRecentStrip());
    return page;
}

// Builds the Recent band: a header with a divider, then either the latest entry or an empty
// message.
QWidget *TimerDashboardView::buildRecentStrip()
{
    // A filled band with no divider of its own; its header draws the line below itself.
    auto *strip = new PanelBand(true, PanelBand::Divider::none, this);
    strip->setObjectName(QStringLiteral("recentStrip"));
    strip->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *stack = new QVBoxLayout(strip);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);

    auto *header = new PanelBand(false, PanelBand::Divider::bottom, strip);
    header->setFixedHeight(58);
    auto *headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(34, 0, 34, 0);
    headerRow->addWidget(plainLabel(tr("Recent"), KitFont::system(15, QFont::Medium), hex("#475569"), header));
    headerRow->addStretch(1);
    stack->addWidget(header);

    m_recentEntry = new QWidget(strip);
    m_recentEntry->setObjectName(QStringLiteral("recentEntry"));
    // 88 high, the same as the empty message's minimum, so the strip keeps its height whether or
    // not an entry exists.
    m_recentEntry->setFixedHeight(88);
    auto *entryRow = new QHBoxLayout(m_recentEntry);
    entryRow->setContentsMargins(34, 0, 34, 0);
    entryRow->setSpacing(14);
    m_recentDot = new TimerProjectDot(m_recentEntry);
    entryRow->addWidget(m_recentDot, 0, Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(3);
    m_recentProject = plainLabel(QString(), KitFont::system(15, QFont::DemiBold), hex("#0f172a"), m_recentEntry);
    m_recentProject->setObjectName(QStringLiteral("recentProject"));
    // The project's name wraps, while the description below it elides on one line.
    m_recentProject->setWordWrap(true);
    m_recentDescription = new TimerElidedText(KitFont::system(13), hex("#64748b"), m_recentEntry);
    m_recentDescription->setObjectName(QStringLiteral("recentDescription"));
    texts->addStretch(1);
    texts->addWidget(m_recentProject);
    texts->addWidget(m_recentDescription);
    texts->addStretch(1);
    // Stretch 1 gives the texts all the width left beside the dot, the time and the button.
    entryRow->addLayout(texts, 1);
    m_recentTime = plainLabel(QString(), KitFont::system(14), hex("#64748b"), m_recentEntry);
    m_recentTime->setObjectName(QStringLiteral("recentTime"));
    entryRow->addWidget(m_recentTime, 0, Qt::AlignVCenter);
    auto *restart = new RecentRestartButton(m_recentEntry);
    restart->setObjectName(QStringLiteral("restartButton"));
    // Restarts the first entry of the model's list; see restartRecentEntry.
    connect(restart, &QAbstractButton::clicked, this, &TimerDashboardView::restartRecentEntry);
    entryRow->addWidget(restart, 0, Qt::AlignVCenter);
    stack->addWidget(m_recentEntry);

    // Shown in place of the entry row while the list is empty.
    m_recentEmpty = plainLabel(tr("Recently saved timers will appear here."), KitFont::system(14), hex("#64748b"), strip);
    m_recentEmpty->setObjectName(QStringLiteral("recentEmpty"));
    m_recentEmpty->setAlignment(Qt::AlignCenter);
    m_recentEmpty->setMinimumHeight(88);
    stack->addWidget(m_recentEmpty);
    return strip;
}

// Builds the running page: status pill, clock, billable badge, summary and the two round actions,
// with the totals footer pinned below.
QWidget *TimerDashboardView::buildRunningLayout()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("runningLayout"));
    auto *outer = new QVBoxLayout(page);
    // No bottom inset: the totals footer reaches the page's lower edge.
    outer->setContentsMargins(0, edgeInset, 0, 0);
    outer->setSpacing(0);
    auto *column = new QVBoxLayout;
    column->setContentsMargins(sideInset, 0, sideInset, 0);
    column->setSpacing(stackSpacing);
    outer->addLayout(column);

    // showRunningState replaces the text with Running or Paused.
    m_statusPill = new TimerPill(QString(), tr("Running"), 20, page);
    m_statusPill->setObjectName(QStringLiteral("statusPill"));
    column->addWidget(m_statusPill, 0, Qt::AlignHCenter);

    m_clock = new TimerClockText(page);
    m_clock->setObjectName(QStringLiteral("clockText"));
    column->addWidget(m_clock);

    m_billableBadge = new TimerPill(QStringLiteral("dollarsign.circle.fill"), tr("Billable"), 18, page);
    m_billableBadge->setObjectName(QStringLiteral("billableBadge"));
    column->addWidget(m_billableBadge, 0, Qt::AlignHCenter);

    // Empty until showRunningState supplies the project, the description and the tag.
    m_summary = new TimerSummaryRows(std::nullopt, QString(), std::nullopt, page);
    m_summary->setObjectName(QStringLiteral("summaryCard"));
    m_summary->setMaximumWidth(summaryWidth);
    addCentred(column, m_summary);

    auto *actions = new QWidget(page);
    auto *actionRow = new QHBoxLayout(actions);
    actionRow->setContentsMargins(0, 0, 0, 0);
    // Stop hands the work to the model's saveTimer; the page follows whatever session the model
    // then publishes.
    auto *stop = new TimerStopButton([this] { m_model.saveTimer(); }, actions);
    stop->setObjectName(QStringLiteral("stopButton"));
    m_pauseResume = new TimerRoundAction(tr("Pause"), QStringLiteral("pause.fill"), [this] { pauseOrResume(); }, actions);
    m_pauseResume->setObjectName(QStringLiteral("pauseResumeButton"));
    // 76 between the discs' outer edges; the widgets also hold their shadows.
    actionRow->setSpacing(std::max(0, 76 - stop->shadowMargins().right() - m_pauseResume->shadowMargins().left()));
    actionRow->addWidget(stop, 0, Qt::AlignVCenter);
    actionRow->addWidget(m_pauseResume, 0, Qt::AlignVCenter);
    column->addWidget(actions, 0, Qt::AlignHCenter);

    // Twice the stack gap below the actions, then a stretch that pins the footer to the bottom.
    outer->addSpacing(2 * stackSpacing);
    outer->addStretch(1);
    outer->addWidget(buildTotalsFooter());
    return page;
}

QWidget *TimerDashboardView::buildTotalsFooter()
{
    auto *footer = new PanelBand(true, PanelBand::Divider::top, this);
    footer->setObjectName(QStringLiteral("totalsFooter"));
    // Fixed at 104 high, with a divider along its top.
    footer->setFixedHeight(104);
    auto *row = new QHBoxLayout(footer);
    row->setContentsMargins(sideInset, 0, sideInset, 0);
    row->setSpacing(0);

    // Builds one title-over-figure stack and writes the figure's label into the member passed by
    // reference.
    const auto total = [footer](const QString &title, QLabel *&value, const QString &name) {
        auto *stack = new QVBoxLayout;
        stack->setSpacing(5);
        stack->addStretch(1);
        stack->addWidget(plainLabel(title, KitFont::system(15, QFont::Medium), hex("#475569"), footer));
        value = defaultColourLabel(KitFont::system(20, QFont::DemiBold), footer);
        value->setObjectName(name);
        // The figure itself is what a screen reader reads; the title says what it counts.
        value->setAccessibleDescription(title);
        stack->addWidget(value);
        stack->addStretch(1);
        return stack;
    };
    row->addLayout(total(tr("Today"), m_todayTotal, QStringLiteral("todayTotal")));
    // Stretches around the 1 × 42 rule spread Today, the rule, This week and the clock tile across
    // the row.
    row->addStretch(1);
    auto *rule = new QWidget(footer);
    rule->setFixedSize(1, 42);
    rule->setAutoFillBackground(true);
    QPalette rulePalette = rule->palette();
    rulePalette.setColor(QPalette::Window, hex("#d8dee8"));
    rule->setPalette(rulePalette);
    row->addWidget(rule, 0, Qt::AlignVCenter);
    row->addStretch(1);
    row->addLayout(total(tr("This week"), m_weekTotal, QStringLiteral("weekTotal")));
    row->addStretch(1);
    row->addWidget(new HistoryTile(footer), 0, Qt::AlignVCenter);
    return footer;
}

void TimerDashboardView::setWallClock(WallClock clock)
{
    // Replaces the time source, then recomputes the clock and the totals at once rather than at
    // the next tick.
    m_now = std::move(clock);
    tick();
    showTotals();
}

bool TimerDashboardView::isShowingRunningLayout() const
{
    // True while the running page is current, that is while the session runs or holds time.
    return m_layouts->currentWidget() == m_runningLayout;
}

QString TimerDashboardView::clockText() const
{
    // The formatted text the clock shows at this moment.
    return m_clock->text();
}

QString TimerDashboardView::todayText() const
{
    return m_todayTotal->text();
}

QString TimerDashboardView::weekText() const
{
    return m_weekTotal->text();
}

void TimerDashboardView::tick()
{
    // Elapsed time comes from the session at the present moment, not from counting ticks, so a
    // late or missed tick causes no drift.
    const QDateTime now = m_now();
    m_displaySeconds = m_model.timerSession().elapsedSeconds(now);
    // m_totalsDay holds the day of the last showTotals, so crossing local midnight refreshes today
    // and the week once.
    showDisplaySeconds();
    // The totals count "today" and "this week": a new day starts them afresh.
    if (now.toLocalTime().date() != m_totalsDay)
        showTotals();
}

void TimerDashboardView::sessionPublished()
{
    // The model publishes on every write, equal sessions included; only a
    // different session replaces what the user chose in the form.
    if (!m_lastSession || *m_lastSession != m_model.timerSession())
        syncFromSession();
    // The page and running state follow every publish, even when the form's copy is kept.
    showLayoutForSession();
    showRunningState();
}

void TimerDashboardView::syncFromSession()
{
    const TimerSession &session = m_model.timerSession();
    // Remembered so sessionPublished can tell a new session from a repeat.
    m_lastSession = session;
    // Project and description come from the session; the tag stays as the panel holds it.
    m_projectID = session.projectID;
    m_description = session.description;
    m_displaySeconds = session.elapsedSeconds(m_now());
    // showSelection pushes the copy into the fields, the billable control and the running page.
    showSelection();
    showDisplaySeconds();
}

void TimerDashboardView::showLayoutForSession()
{
    const TimerSession &session = m_model.timerSession();
    // Time on the clock keeps the running page: a session paused after 90 seconds has
    // accumulatedSeconds 90 and shows Paused there.
    const bool running = session.running || session.accumulatedSeconds > 0;
    QWidget *layout = running ? m_runningLayout : m_setupLayout;
    // Taken before the switch, so focus moves only on an actual change of page.
    const bool switched = m_layouts->currentWidget() != layout;
    m_layouts->setCurrentWidget(layout);
    // Ctrl+Return starts a timer only from the form, never while the running page shows.
    m_startShortcut->setEnabled(!running);
    m_startShortcutKeypad->setEnabled(!running);
    // The controls that had focus went away with the other layout.
    if (switched && isVisible())
        focusLayout();
}

void TimerDashboardView::focusLayout()
{
    // On the running page Space then works Pause/Resume; on the form, typing goes to the task
    // line.
    if (isShowingRunningLayout())
        m_pauseResume->setFocus(Qt::OtherFocusReason);
    else
        m_descriptionField->lineEdit()->setFocus(Qt::OtherFocusReason);
}

void TimerDashboardView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Keyboard first: typing starts in the form, Space pauses or resumes.
    if (!event->spontaneous() && !m_focusedOnce) {
        m_focusedOnce = true;
        focusLayout();
    }
}

void TimerDashboardView::showSelection()
{
    // Setting a field's selection emits nothing, so this never loops back into the selection
    // handlers.
    m_projectField->setSelection(m_projectID);
    // Only a different text is written back, so the caret stays where the user left it.
    if (m_descriptionField->text() != m_description)
        m_descriptionField->setText(m_description);
    m_tagField->setSelection(m_tagID);
    // Billable follows whether a project is chosen, so picking No Project turns it off.
    m_billable->setBillable(m_projectID.has_value());
    showRunningState();
}

void TimerDashboardView::showRunningState()
{
    const TimerSession &session = m_model.timerSession();
    // The status follows the model's session, while the billable badge follows the view's own
    // project choice.
    m_statusPill->setText(session.running ? tr("Running") : tr("Paused"));
    m_billableBadge->setVisible(m_projectID.has_value());
    // The session's description with the view's project and tag looked up in the current lists; an
    // id no longer listed gives none.
    m_summary->setValues(selectedProject(), session.description, selectedTag());
    // The title and symbol show what a press will do: Pause while running, Resume otherwise.
    if (session.running)
        m_pauseResume->setTitleAndImage(tr("Pause"), QStringLiteral("pause.fill"));
    else
        m_pauseResume->setTitleAndImage(tr("Resume"), QStringLiteral("play.fill"));
}

void TimerDashboardView::showRecentEntry()
{
    const QList<TimeEntry> &entries = m_model.entryList();
    // Exactly one of the entry row and the empty message is visible.
    m_recentEntry->setVisible(!entries.isEmpty());
    m_recentEmpty->setVisible(entries.isEmpty());
    if (entries.isEmpty())
        return;
    // The first entry of the model's list is the one shown.
    const TimeEntry &entry = entries.first();
    // The colour and name fall back when the entry has no project or its project is no longer
    // listed.
    m_recentDot->setColour(projectColor(entry.projectID));
    m_recentProject->setText(projectName(entry.projectID));
    m_recentDescription->setText(entry.description.isEmpty() ? tr("No task") : entry.description);
    m_recentTime->setText(LocalDateText::shortTime(entry.occurredAt));
}

void TimerDashboardView::showTotals()
{
    const DurationFormatter &formatter = m_model.durationFormatter();
    // Recorded so tick can notice the next local day.
    m_totalsDay = m_now().toLocalTime().date();
    // Today's and the week's totals in the formatter's compact form.
    m_todayTotal->setText(formatter.compact(todaySeconds()));
    m_weekTotal->setText(formatter.compact(weekSeconds()));
}

void TimerDashboardView::showDisplaySeconds()
{
    // Formatted as a clock; TimerClockText repaints only the cells whose character changed.
    m_clock->setText(m_model.durationFormatter().clock(m_displaySeconds));
}

void TimerDashboardView::startTimer()
{
    // Handed over as they stand: the text untrimmed, the tag kept to the panel.
    m_model.startTimer(m_projectID, m_description);
}

void TimerDashboardView::restartRecentEntry()
{
    const QList<TimeEntry> &entries = m_model.entryList();
    if (entries.isEmpty())
        return;
    // A copy, so the values stay fixed while the form and the model are updated below.
    const TimeEntry entry = entries.first();
    m_projectID = entry.projectID;
    m_description = entry.description;
    // The form takes the entry's project and task first, then the same values start the timer; the
    // tag is left as it was.
    showSelection();
    m_model.startTimer(entry.projectID, entry.description);
}

void TimerDashboardView::pauseOrResume()
{
    // Decided by the session at the press, not by the title drawn earlier.
    const TimerSession session = m_model.timerSession();
    // Resume passes back the session's own project and description, not the form's current
    // choices.
    if (session.running)
        m_model.pauseTimer();
    else
        m_model.resumeTimer(session.projectID, session.description);
}

std::optional<Project> TimerDashboardView::projectWithID(const std::optional<QString> &id) const
{
    // No id, or an id missing from the current list, gives none; the search is linear and the
    // first match wins.
    if (!id)
        return std::nullopt;
    for (const Project &project : m_model.projectList()) {
        if (project.id == *id)
            return project;
    }
    return std::nullopt;
}

std::optional<Project> TimerDashboardView::selectedProject() const
{
    return projectWithID(m_projectID);
}

std::optional<Tag> TimerDashboardView::selectedTag() const
{
    // The same lookup for the tag: none when no tag is chosen or it is no longer listed.
    if (!m_tagID)
        return std::nullopt;
    for (const Tag &tag : m_model.tagList()) {
        if (tag.id == *m_tagID)
            return tag;
    }
    return std::nullopt;
}

QColor TimerDashboardView::projectColor(const std::optional<QString> &id) const
{
    const std::optional<Project> project = projectWithID(id);
    // The project's stored hex colour, else a fixed fallback colour for no project or one no
    // longer listed.
    return project ? colorFromHex(project->colorHex) : hex("#c4b5fd");
}

QString TimerDashboardView::projectName(const std::optional<QString> &id) const
{
    const std::optional<Project> project = projectWithID(id);
    // An absent or unlisted project shows as No Project, as the field's none item does.
    return project ? project->name : tr("No Project");
}

qint64 TimerDashboardView::todaySeconds() const
{
    // Today is the wall clock's local date, and entries are compared by their local date too.
    const QDate today = m_now().toLocalTime().date();
    qint64 total = 0;
    for (const TimeEntry &entry : m_model.entryList()) {
        // Entries without a valid time are left out; durations are summed through saturatingAdd
        // rather than plain addition.
        if (entry.occurredAt.isValid() && entry.occurredAt.toLocalTime().date() == today)
            total = saturatingAdd(total, entry.durationSeconds);
    }
    return total;
}

qint64 TimerDashboardView::weekSeconds() const
{
    // The week depends on the weekStart setting, and appSettingsChanged calls showTotals so a new
    // start takes effect.
    return m_model.timesheetAggregator()
        .summarize(m_model.entryList(), m_now(), m_model.appSettings().weekStart)
        .totalSeconds;
}
