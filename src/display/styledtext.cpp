#include "styledtext.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <QCache>
#include <QFontMetricsF>
#include <QList>
#include <QPainter>
#include <QPainterPath>
#include <QStaticText>
#include <QTextLayout>

#include "display/displayfont.h"
#include "display/plaintext.h"
#include "display/styledtextbatch.h"

namespace {

struct LaidLine
{
    QString text;
    qreal width = 0.0;
};

QStringList Paragraphs(const QString &text)
{
    QString normal = text;
    normal.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    normal.replace(u'\r', u'\n');
    return normal.split(u'\n');
}

QString WithoutTrailingBlanks(QString text)
{
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    return text;
}

// Laying out and shaping text is the costliest part of drawing a month, and the same texts
// come back at every redraw (a selection move, a note changed on one day), so their lines and
// shaped forms are kept. User-interface thread only, as all drawing.
QCache<QString, QList<LaidLine>> &LineCache()
{
    static QCache<QString, QList<LaidLine>> cache(4000);
    return cache;
}

QCache<QString, QStaticText> &ShapedCache()
{
    static QCache<QString, QStaticText> cache(8000);
    return cache;
}

QList<LaidLine> LayLines(const QString &text, const QFont &font, qreal width, bool wrap);

// Lines of the text: its own line ends, and word breaks within `width` when wrapping.
QList<LaidLine> BreakLines(const QString &text, const QFont &font, qreal width, bool wrap)
{
    const QString key = TextFontKey(font) + u'\x1f' + QString::number(width) +
                        (wrap ? u'w' : u'n') + u'\x1f' + text;
    if (const QList<LaidLine> *kept = LineCache().object(key))
        return *kept;
    QList<LaidLine> lines = LayLines(text, font, width, wrap);
    LineCache().insert(key, new QList<LaidLine>(lines));
    return lines;
}

// A line shaped in the font, ready to be drawn again and again.
QStaticText Shaped(const QString &line, const QFont &font)
{
    const QString key = TextFontKey(font) + u'\x1f' + line;
    if (const QStaticText *kept = ShapedCache().object(key))
        return *kept;
    QStaticText shaped(line);
    shaped.setTextFormat(Qt::PlainText);
    shaped.prepare(QTransform(), font);
    ShapedCache().insert(key, new QStaticText(shaped));
    return shaped;
}

QList<LaidLine> LayLines(const QString &text, const QFont &font, qreal width, bool wrap)
{
    QList<LaidLine> lines;
    const QFontMetricsF metrics(font);
    for (const QString &paragraph : Paragraphs(text)) {
        if (!wrap || width <= 0.0 || paragraph.isEmpty()) {
            lines.append({paragraph, metrics.horizontalAdvance(paragraph)});
            continue;
        }
        QTextLayout layout(paragraph, font);
        QTextOption option;
        // Only between words: a word too long for the width keeps its line and is cut with a
        // mark when drawn, rather than broken into pieces that read as other words.
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            // The line's natural width leaves its trailing blanks out, as the text does.
            lines.append({WithoutTrailingBlanks(paragraph.mid(line.textStart(), line.textLength())),
                          line.naturalTextWidth()});
        }
        layout.endLayout();
    }
    return lines;
}

const QChar Ellipsis(0x2026);

// A line too wide for the box, or one after which the box cuts the text off (`continues`),
// ends in "…": after its last whole word that leaves room for the mark, else after as many
// characters as fit. Nothing goes without a sign.
LaidLine CutToWidth(const LaidLine &line, const QFontMetricsF &metrics, qreal width, bool continues)
{
    if (!continues && line.width <= width)
        return line;
    QString text = WithoutTrailingBlanks(line.text);
    if (text.endsWith(Ellipsis))
        text.chop(1); // cut already (a caller's own eliding): one mark is enough
    auto marked = [&metrics](const QString &prefix) {
        const QString cut = WithoutTrailingBlanks(prefix) + Ellipsis;
        return LaidLine{cut, metrics.horizontalAdvance(cut)};
    };
    if (const LaidLine whole = marked(text); continues && whole.width <= width)
        return whole;
    LaidLine best;
    for (qsizetype i = 1; i < text.size(); ++i) {
        if (!text.at(i).isSpace() || text.at(i - 1).isSpace())
            continue;
        const LaidLine candidate = marked(text.left(i));
        if (candidate.width > width)
            break;
        best = candidate;
    }
    if (!best.text.isEmpty())
        return best;
    for (qsizetype n = text.size() - 1; n > 0; --n) {
        if (text.at(n).isLowSurrogate())
            continue; // never half a character
        const LaidLine candidate = marked(text.left(n));
        if (candidate.width <= width)
            return candidate;
    }
    const LaidLine mark = marked(QString());
    return mark.width <= width ? mark : LaidLine{};
}

// The font size for the box, in tenths of a point; a bottom of -1 then takes the text's height.
int ChooseTenths(const QString &text, const TextStyle &style, int left, int top, int right,
                 int &bottom)
{
    if (!style.FittingOn() || right <= left)
        return DisplayFont::TenthsOf(style.font);
    const bool byHeight = top < bottom && !style.noWrap;
    const qreal boxWidth = right - left;
    const qreal boxHeight = bottom - top;
    // The text's own lines alone make it at least this many lines high, whatever the wrapping.
    const qsizetype paragraphs = byHeight ? Paragraphs(text).size() : 0;
    int size = style.largest;
    QSizeF measured;
    while (true) {
        const QFont font = DisplayFont::WithTenths(style.font, size);
        bool fits = false;
        if (byHeight && paragraphs * QFontMetricsF(font).lineSpacing() >= boxHeight) {
            fits = false; // too high before it is laid out: no need to lay it out
        } else {
            measured = byHeight ? MeasureStyledText(text, font, boxWidth, true)
                                : MeasureStyledText(text, font, 0.0, false);
            // A word wider than the box would be cut: a smaller size that holds it fits better.
            fits = byHeight ? measured.height() < boxHeight && measured.width() <= boxWidth
                            : measured.width() < boxWidth;
        }
        if (fits || size - 10 < style.smallest)
            break;
        size -= 10;
    }
    if (!byHeight && bottom == -1)
        bottom = top + int(std::ceil(measured.height()));
    return size;
}

qreal AlignedX(TextAlign align, qreal anchorLeft, qreal anchorRight, qreal width)
{
    switch (align) {
    case TextAlign::Centre:
        return anchorLeft + (anchorRight - anchorLeft - width) / 2.0;
    case TextAlign::Far:
        return anchorRight - width;
    case TextAlign::Near:
        break;
    }
    return anchorLeft;
}

qreal AlignedY(LineAlign align, qreal anchorTop, qreal anchorBottom, qreal height)
{
    switch (align) {
    case LineAlign::Centre:
        return anchorTop + (anchorBottom - anchorTop - height) / 2.0;
    case LineAlign::Bottom:
        return anchorBottom - height;
    case LineAlign::Top:
        break;
    }
    return anchorTop;
}

} // namespace

// What tells the calendar's fonts apart; QFont::key() writes out every attribute, which costs
// more than the lookup it serves.
// A month draws with a handful of fonts, each many times over, so the last few keys are kept;
// fonts copied from one another compare equal at once.
QString TextFontKey(const QFont &font)
{
    struct Kept
    {
        QFont font;
        QString key;
    };
    static std::array<Kept, 8> kept;
    static size_t next = 0;
    for (const Kept &k : kept) {
        if (!k.key.isEmpty() && k.font == font)
            return k.key;
    }
    Kept &slot = kept[next];
    next = (next + 1) % kept.size();
    slot.font = font;
    slot.key = font.family() + u'\x1f' + QString::number(font.pixelSize()) + u'/' +
               QString::number(font.pointSizeF()) + u'/' + QString::number(font.weight()) +
               (font.italic() ? u'i' : u'n');
    return slot.key;
}

QSizeF MeasureStyledText(const QString &text, const QFont &font, qreal width, bool wrap)
{
    const QList<LaidLine> lines = BreakLines(text, font, width, wrap);
    qreal widest = 0.0;
    for (const LaidLine &line : lines)
        widest = std::max(widest, line.width);
    return QSizeF(widest, lines.size() * QFontMetricsF(font).lineSpacing());
}

int FittedTenths(const QString &text, int left, int top, int right, int bottom,
                 const TextStyle &style)
{
    return ChooseTenths(text, style, left, top, right, bottom);
}

QRect DrawStyledText(QPainter &painter, const QString &text, const QRect &box,
                     const TextStyle &style)
{
    return DrawStyledText(painter, text, box.left(), box.top(), box.left() + box.width(),
                          box.top() + box.height(), style);
}

QRect DrawStyledText(QPainter &painter, const QString &text, int left, int top, int right,
                     int bottom, const TextStyle &style, StyledTextBatch *batch, int *laidHeight)
{
    if (laidHeight)
        *laidHeight = 0;
    if (!style.smooth) {
        painter.save();
        painter.setFont(style.font);
        PlainText::Draw(painter, QPoint(left, top), text, style.colour);
        painter.restore();
        return {};
    }
    if (text.isEmpty())
        return {};

    // Without fitting the style's font stays as it is (its size may be in points of the device).
    const QFont font = style.FittingOn() && right > left
                           ? DisplayFont::WithTenths(
                                 style.font, ChooseTenths(text, style, left, top, right, bottom))
                           : style.font;
    const bool inBox = left < right && top < bottom;
    const QFontMetricsF metrics(font);
    const qreal pitch = metrics.lineSpacing();

    QList<LaidLine> lines;
    qreal fullHeight = 0.0;
    if (inBox) {
        lines = BreakLines(text, font, right - left, !style.noWrap);
        fullHeight = lines.size() * pitch;
        // Whole lines only; the first is shown even when the box is lower than one line.
        const qsizetype fitting = std::max<qsizetype>(1, qsizetype((bottom - top) / pitch));
        const bool cutOff = lines.size() > fitting;
        if (cutOff)
            lines.resize(fitting);
        for (qsizetype i = 0; i < lines.size(); ++i)
            lines[i] =
                CutToWidth(lines.at(i), metrics, right - left, cutOff && i == lines.size() - 1);
    } else {
        lines = BreakLines(text, font, 0.0, false);
        fullHeight = lines.size() * pitch;
    }

    const qreal blockHeight = lines.size() * pitch;
    const qreal blockTop = inBox ? AlignedY(style.lineAlign, top, bottom, blockHeight)
                                 : AlignedY(style.lineAlign, top, top, blockHeight);

    QRectF covered;
    QList<QPointF> baselines;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const LaidLine &line = lines.at(i);
        const qreal x = inBox ? AlignedX(style.align, left, right, line.width)
                              : AlignedX(style.align, left, left, line.width);
        const qreal y = blockTop + i * pitch;
        const QPointF baseline(x, y + metrics.ascent());
        baselines.append(baseline);
        covered |= QRectF(x, y, line.width, pitch);
    }

    if (laidHeight)
        *laidHeight = int(std::ceil(fullHeight));
    // A text without colour takes its place but shows nothing.
    if (style.colour == NoColour)
        return covered.toAlignedRect();

    // Each line is shaped once, however often the outline draws it again.
    LaidText laid;
    laid.font = font;
    laid.covered = covered;
    if (inBox)
        laid.clip = QRect(left, top, right - left, bottom - top);
    laid.colour = ToQColor(style.colour);
    laid.outline = ToQColor(style.outline);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        laid.lines.append(Shaped(lines.at(i).text, font));
        laid.tops.append(baselines.at(i) - QPointF(0, metrics.ascent()));
    }
    if (batch)
        batch->Add(std::move(laid));
    else
        StyledTextBatch::Paint(painter, laid);
    return covered.toAlignedRect();
}
