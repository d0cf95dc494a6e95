/*
 * Measures and draws mark-up lines. Each line is parsed by MarkupText::ParseLine, and its bold
 * flag picks the font. Pictures come from PictureCache: weather icons sit at the box's top right
 * and narrow the text, while event icons sit in a fixed slot at the left inside the margin.
 * DrawMarkupLine keeps a line's colour in m_colour for the lines after it and moves the box's top
 * down, so successive calls stack the lines.
 */
#include "markuppainter.h"

#include <algorithm>
#include <cmath>

#include <QFontMetrics>
#include <QPainter>

#include "display/markuptext.h"
#include "display/picturecache.h"
#include "display/styledtext.h"
#include "weather/weathericoncache.h"

namespace {

// A null picture gives an empty size. A larger picture is shrunk keeping its shape: 128 by 64
// becomes 64 by 32.
QSize WeatherIconSize(const Picture &picture)
{
    if (picture.IsNull())
        return {};
    const QSize natural(picture.width(), picture.height());
    if (natural.width() <= MarkupPainter::MaxWeatherIcon &&
        natural.height() <= MarkupPainter::MaxWeatherIcon)
        return natural;
    return natural.scaled(MarkupPainter::MaxWeatherIcon, MarkupPainter::MaxWeatherIcon,
                          Qt::KeepAspectRatio);
}

// Always returns a reference, to the static empty picture when the line has no picture kind this
// code knows, so callers can test IsNull without another check.
const Picture &LinePicture(const MarkupLine &line)
{
    static const Picture none;
    if (line.pictureKind == MarkupLine::EventIcon)
        return PictureCache::instance().EventIcon(line.picture);
    if (line.pictureKind == MarkupLine::WeatherIcon)
        return PictureCache::instance().File(line.picture);
    return none;
}

} // namespace

MarkupPainter::MarkupPainter(QPainter &painter, const QFont &font, Colour colour, bool wrap)
    : m_painter(painter)
    , m_font(font)
    , m_colour(colour)
    , m_wrap(wrap)
{}

QFont MarkupPainter::LineFont(const QFont &font, bool bold)
{
    QFont line = font;
    if (bold)
        line.setBold(true);
    return line;
}

int MarkupPainter::LineHeight() const
{
    return QFontMetrics(m_font).lineSpacing();
}

QSize MarkupPainter::MeasureMarkupLine(const QString &line, const QFont &baseFont, bool wrap,
                                       int maxWidth)
{
    const MarkupLine parsed = MarkupText::ParseLine(line);
    const QFont font = LineFont(baseFont, parsed.bold);
    // Only a weather icon takes width here; an event icon is drawn within the margin and adds
    // nothing.
    const QSize icon = parsed.pictureKind == MarkupLine::WeatherIcon
                           ? WeatherIconSize(LinePicture(parsed))
                           : QSize();
    const int iconRoom = icon.isEmpty() ? 0 : icon.width() + 4;
    // At least 1, so a box narrower than margin and icon still gets a positive text width.
    // Example: maxWidth 200, margin 18 and a 32-pixel icon leave 200 - 18 - 36 = 146.
    const int textWidth = std::max(1, maxWidth - parsed.margin - iconRoom);
    QSizeF text;
    // A line with only codes still measures one line of text high.
    if (parsed.text.isEmpty())
        text = QSizeF(0, QFontMetrics(font).lineSpacing());
    else
        text = MeasureStyledText(parsed.text, font, textWidth, wrap);
    const int width = parsed.margin + std::min(int(std::ceil(text.width())), textWidth) + iconRoom;
    const int height = std::max(int(std::ceil(text.height())), icon.height());
    // Margin and icon room alone may exceed maxWidth; the width is cut back to it.
    return QSize(std::min(width, maxWidth), height);
}

void MarkupPainter::DrawMarkupLine(const QString &line, QRect &box, bool outlined)
{
    const MarkupLine parsed = MarkupText::ParseLine(line);
    // The colour is taken before the height test, so a line that no longer fits still passes its
    // colour on to later lines.
    if (parsed.colour != NoColour)
        m_colour = parsed.colour;
    // With no height left, nothing is drawn and the box does not move.
    if (box.height() <= 0)
        return;
    const QFont font = LineFont(m_font, parsed.bold);
    const int lineHeight = QFontMetrics(font).lineSpacing();

    int textRight = box.left() + box.width();
    int pictureHeight = 0;
    const Picture &picture = LinePicture(parsed);
    if (parsed.pictureKind == MarkupLine::WeatherIcon && !picture.IsNull()) {
        const QSize size = WeatherIconSize(picture);
        const QRect target(textRight - size.width(), box.top(), size.width(), size.height());
        m_painter.drawImage(target, picture.image());
        // The text ends 4 pixels left of the icon.
        textRight = target.left() - 4;
        pictureHeight = size.height();
    } else if (parsed.pictureKind == MarkupLine::EventIcon && !picture.IsNull()) {
        // The slot is one line of this font high at the box's left edge. The text is not moved for
        // it, so room comes only from a margin code such as IconMarginCode.
        const QRect slot(box.left(), box.top(), EventIconWidth, lineHeight);
        const QRect target =
            WeatherIconCache::placement(QSize(picture.width(), picture.height()), slot, false);
        m_painter.drawImage(target, picture.image());
    }

    int used = lineHeight;
    const int textLeft = box.left() + parsed.margin;
    // Text is skipped when the icon and margin leave no width between its ends.
    if (!parsed.text.isEmpty() && textRight > textLeft) {
        TextStyle style;
        style.font = font;
        style.colour = m_colour;
        // Only outlined lines get the outline and the batch; other lines are drawn at once.
        style.outline = outlined ? m_outline : NoColour;
        style.smooth = true;
        style.noWrap = !m_wrap;
        // Without wrapping, the text is shortened with an ellipsis to fit between textLeft and
        // textRight.
        const QString text = m_wrap ? parsed.text
                                    : QFontMetrics(font).elidedText(parsed.text, Qt::ElideRight,
                                                                    textRight - textLeft);
        const int bottom = box.top() + box.height();
        int laid = 0;
        DrawStyledText(m_painter, text, textLeft, box.top(), textRight, bottom, style,
                       outlined ? m_batch : nullptr, &laid);
        // `laid` is the height DrawStyledText reports. Wrapped text may use several lines, but the
        // box never moves by less than one line.
        used = std::max(lineHeight, laid);
    }
    // A weather icon taller than the text sets the height the line uses.
    used = std::max(used, pictureHeight);
    box.setTop(box.top() + used);
}
