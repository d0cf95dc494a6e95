/*
 * Renders one or two short texts into a 16-pixel tray icon. Render picks a face and size with
 * FitFontSize. drawLines then draws the text twice: in the caller's colours on black into the
 * colour bitmap, and black on white into the mask. The two are then combined into a premultiplied
 * ARGB picture. Both bitmaps and the last picture are members kept between calls, which is why
 * Render refills them first. Fitting and drawing both use MakeFont, so the measured and the drawn
 * size agree.
 */
#include "weather/trayiconimage.h"

#include <algorithm>

#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>

namespace {

const QChar Degree(0x00B0);
const QString TerminalFace = QStringLiteral("Terminal");
const QString SansFace = QStringLiteral("MS Sans Serif");

// One line uses the whole square; two lines use the upper and lower halves, 8 pixels each.
const QRect WholeRect(0, 0, TrayIconImage::Size, TrayIconImage::Size);
const QRect UpperRect(0, 0, TrayIconImage::Size, TrayIconImage::Size / 2);
const QRect LowerRect(0, TrayIconImage::Size / 2, TrayIconImage::Size, TrayIconImage::Size / 2);

// Fontconfig has no metric match for these two; the substitutes keep their widths close.
QString SubstituteFor(const QString &face)
{
    // The comparison ignores case; any other face gets no substitute, and the family list holds
    // only that face.
    if (face.compare(TerminalFace, Qt::CaseInsensitive) == 0)
        return QStringLiteral("DejaVu Sans Mono");
    if (face.compare(SansFace, Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Sans");
    return {};
}

// A line whose font is taller than its rectangle is centred on it, so that the clipping takes
// the font's empty space above and below the glyphs alike instead of the glyphs' feet.
QRect TextRect(const QRect &rect, const QFontMetrics &metrics)
{
    // A 12-pixel font on an 8-pixel half gives excess 4, so the rectangle grows 2 up and 2 down;
    // an odd excess of 5 grows 2 up and 3 down.
    const int excess = metrics.height() - rect.height();
    if (excess <= 0)
        return rect;
    return rect.adjusted(0, -(excess / 2), 0, excess - excess / 2);
}

} // namespace

TrayIconImage &TrayIconImage::instance()
{
    static TrayIconImage image;
    return image;
}

TrayIconImage::TrayIconImage()
    : m_colour(Size, Size, QImage::Format_RGB32)
    , m_mask(Size, Size, QImage::Format_RGB32)
{
    m_colour.fill(Qt::black);
    m_mask.fill(Qt::white);
}

QFont TrayIconImage::MakeFont(const QString &face, int tenths)
{
    QFont font;
    QStringList families{face};
    const QString substitute = SubstituteFor(face);
    if (!substitute.isEmpty())
        families << substitute;
    // The substitute follows the face in the list, so it is used only where the face itself is not
    // found.
    font.setFamilies(families);
    // The designed height is -points * 96 / 72 pixels: the character height without leading.
    font.setPixelSize(std::max(1, qRound(tenths * 96.0 / 720.0)));
    // A 16-pixel picture reads best in whole pixels, as the designed bitmap fonts drew it; the
    // mask then stays one bit deep.
    font.setStyleStrategy(QFont::NoAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

int TrayIconImage::FitFontSize(const QString &text, const QString &face, const QRect &rect,
                               int flags)
{
    if (text.isEmpty())
        return LargestSize;
    // The sizes tried are 140, 130 and so on down to 80; the first that fits in both width and
    // height is returned, so it is the largest that fits.
    for (int tenths = LargestSize; tenths >= SmallestFittedSize; tenths -= 10) {
        const QFontMetrics metrics(MakeFont(face, tenths));
        const QSize measured = metrics.size(flags | Qt::TextSingleLine, text);
        if (measured.height() <= rect.height() && measured.width() <= rect.width())
            return tenths;
    }
    // Render compares the result with this value to tell that nothing fitted.
    return FallbackSize;
}

void TrayIconImage::drawLines(QImage &target, const QFont &font, const QString &line1,
                              const QColor &colour1, const QString &line2,
                              const QColor &colour2) const
{
    QPainter painter(&target);
    painter.setFont(font);
    const QFontMetrics metrics(font);
    const auto draw = [&](const QRect &rect, int flags, const QColor &colour, const QString &text) {
        // Clipping to the band keeps one line out of the other's half, even though TextRect may
        // have enlarged the drawing rectangle past the band.
        painter.setClipRect(rect);
        painter.setPen(colour);
        painter.drawText(TextRect(rect, metrics), flags, text);
    };
    // An empty second line lets the single line use the whole square, vertically centred.
    if (line2.isEmpty()) {
        draw(WholeRect, OneLineFlags, colour1, line1);
    } else {
        draw(UpperRect, TwoLineFlags, colour1, line1);
        draw(LowerRect, TwoLineFlags, colour2, line2);
    }
}

QIcon TrayIconImage::Render(const QString &line1In, Colour colour1, const QString &line2,
                            Colour colour2)
{
    QString line1 = line1In;
    const bool twoLines = !line2.isEmpty();
    QString face = twoLines ? TerminalFace : SansFace;

    int size = 0;
    if (twoLines) {
        // Both lines share one font, so they take the smaller of the two fitted sizes; two lines
        // always use Terminal.
        size = std::min(FitFontSize(line1, face, UpperRect, TwoLineFlags),
                        FitFontSize(line2, face, LowerRect, TwoLineFlags));
    } else {
        size = FitFontSize(line1, face, WholeRect, OneLineFlags);
        // When even 8 points does not fit on one line, the degree sign is dropped and Terminal is
        // tried; its result, fallback included, is used as is.
        if (size == FallbackSize) {
            line1.remove(Degree);
            face = TerminalFace;
            size = FitFontSize(line1, face, WholeRect, OneLineFlags);
        }
    }
    const QFont font = MakeFont(face, size);

    // Both bitmaps still hold the previous render, so each is filled before it is drawn on.
    m_colour.fill(Qt::black);
    drawLines(m_colour, font, line1, ToQColor(colour1), line2, ToQColor(colour2));
    m_mask.fill(Qt::white);
    drawLines(m_mask, font, line1, Qt::black, line2, Qt::black);

    // Black in the mask is opaque; the colour bitmap gives the colour there.
    QImage picture(Size, Size, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < Size; ++y) {
        const QRgb *colour = reinterpret_cast<const QRgb *>(m_colour.constScanLine(y));
        const QRgb *mask = reinterpret_cast<const QRgb *>(m_mask.constScanLine(y));
        QRgb *out = reinterpret_cast<QRgb *>(picture.scanLine(y));
        for (int x = 0; x < Size; ++x) {
            // Alpha is the mask's darkness, so black text gives 255 and the white background 0.
            // Clamping each colour channel to alpha keeps the pixel valid as premultiplied, making
            // the background fully transparent.
            const int alpha = 255 - qGray(mask[x]);
            out[x] = qRgba(std::min(qRed(colour[x]), alpha), std::min(qGreen(colour[x]), alpha),
                           std::min(qBlue(colour[x]), alpha), alpha);
        }
    }
    // Kept so that currentImage returns the same picture the icon was made from.
    m_current = picture;
    return QIcon(QPixmap::fromImage(m_current));
}
