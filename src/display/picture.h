#pragma once

#include <QImage>
#include <QRect>
#include <QString>

#include "app/colour.h"
#include "display/decodedpicturestore.h"

class QPainter;

// A picture file (JPG, GIF, BMP or PNG, alpha kept) held as an image, so the same code draws on
// a window, a print page or a headless picture. A picture that failed to load draws nothing.
class Picture
{
public:
    Picture() = default;
    explicit Picture(const QImage &image);

    // False, and an empty picture, when the file is missing or cannot be decoded. A picture
    // larger than a non-empty `bound` in both directions is decoded just large enough to cover
    // it, keeping its proportions; its width, height and parts stay in the file's pixels.
    bool Load(const QString &path, const QSize &bound = {});
    void Clear();

    // Starts decoding the file on a worker as Load(path, bound) would; a Load of it then waits
    // for that instead of decoding again. The start-up decodes the background it expects while
    // it reads the calendar. DropPrefetched() forgets a decoded picture nobody loaded.
    static void Prefetch(const QString &path, const QSize &bound);
    static void DropPrefetched();
    // Waits for the decoded pictures still being written to the store (DecodedPictureStore):
    // a large picture decoded with a bound is kept there, on a worker, for the next start.
    static void FinishKeeping();

    // The size of the largest screen in device pixels: the bound for a picture only ever
    // stretched over a window.
    static QSize LargestScreen();

    bool IsNull() const { return m_image.isNull(); }
    int width() const { return m_size.width(); }
    int height() const { return m_size.height(); }
    // True when decoded smaller than the file.
    bool IsReduced() const { return m_size != m_image.size(); }
    // The decoded pixels, which may be fewer than width() by height(); see PixelRect.
    const QImage &image() const { return m_image; }
    // A part given in the file's pixels, in the decoded image's pixels.
    QRect PixelRect(const QRect &part) const;
    // The part stretched to `size` without copying the part first.
    QImage ScaledPart(const QRect &part, const QSize &size, bool smooth) const;
    // As ScaledPart, for the drawing that stretches a picture loaded with a bound over a window:
    // the first stretch asked of it is remembered in the store, and the next start's decoding
    // worker makes that stretch ahead, which is taken here instead of stretching again.
    QImage TakeScaledPart(const QRect &part, const QSize &size, bool smooth);
    // Whether a stretch made ahead for these waits to be taken.
    bool HasStretchAhead(const QRect &part, const QSize &size, bool smooth) const;

    // An icon at its natural size times `scale`, top left at `topLeft`; a scale within 1% of 1
    // draws at the natural size.
    void Draw(QPainter &painter, QPoint topLeft, double scale = 1.0) const;
    // Stretches the part (left, top)-(right, bottom) over `target`; right equal to left means
    // the picture's full width. An opacity of 255 or -1 draws opaque, others lay the part over
    // the drawing with that constant opacity (0 to 255).
    void StretchPart(QPainter &painter, const QRect &target, int left, int top, int right,
                     int bottom, int opacity = -1) const;
    void StretchAll(QPainter &painter, const QRect &target) const;

    // The mean of a 10 by 10 grid of samples; white when there is no picture.
    Colour BaseColour() const;

private:
    QImage m_image;
    QSize m_size;
    // Where the picture is kept decoded; empty when it is not.
    QString m_storeKey;
    DecodedPictureStore::Stretch m_stretch;
    QImage m_stretched;
    bool m_stretchAsked = false;
};
