#include "picture.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <future>
#include <list>
#include <memory>
#include <utility>

#include <map>

#include <QDateTime>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QMutex>
#include <QPainter>
#include <QScreen>

#include "display/decodedpicturestore.h"

namespace {

// Pictures decoded and still held by some Picture, by path and bound: the calendar and the
// navigation pane draw the same theme picture, which decoded is many megabytes. An entry only the
// table holds is dropped, so the table never keeps a picture alive by itself.
struct Decoded
{
    QDateTime modified;
    qint64 size = 0;
    QImage image;
    QSize fileSize;
    QString storeKey;
    // Made ahead by the decoding worker; handed to the first Picture that loads it.
    DecodedPictureStore::Stretch stretch;
    QImage stretched;
};

QMutex &DecodedLock()
{
    static QMutex lock;
    return lock;
}

std::map<QString, Decoded> &DecodedPictures()
{
    static std::map<QString, Decoded> pictures;
    return pictures;
}

// Decodes ahead of their Load, by the key Load looks them up with.
std::map<QString, std::shared_future<Decoded>> &PrefetchedPictures()
{
    static std::map<QString, std::shared_future<Decoded>> pictures;
    return pictures;
}

void ForgetUnused()
{
    const QMutexLocker locked(&DecodedLock());
    std::erase_if(DecodedPictures(),
                  [](const auto &entry) { return entry.second.image.isDetached(); });
}

// The decoded size of a picture of `size` that still covers `bound`; `size` when no smaller.
QSize CoveringSize(const QSize &size, const QSize &bound)
{
    if (bound.isEmpty() || size.isEmpty())
        return size;
    const double factor =
        std::max(double(bound.width()) / size.width(), double(bound.height()) / size.height());
    if (factor >= 1.0)
        return size;
    return QSize(std::max(1, int(std::ceil(size.width() * factor))),
                 std::max(1, int(std::ceil(size.height() * factor))));
}

// A JPEG decodes fastest at a whole number of eighths of its size, which the decoder scales to
// as it goes; any other size is decoded larger and resampled, which takes longer than decoding
// the whole picture. `size` grows to the next such size.
QSize WholeEighths(const QSize &file, const QSize &size)
{
    if (size == file || file.isEmpty())
        return size;
    const double factor =
        std::max(double(size.width()) / file.width(), double(size.height()) / file.height());
    const int eighths = int(std::ceil(factor * 8.0 - 1e-9));
    if (eighths >= 8)
        return file;
    return QSize((file.width() * eighths + 7) / 8, (file.height() * eighths + 7) / 8);
}

// A part given in the file's pixels (`fileSize`), in the pixels of `image` decoded from it.
QRect PixelsOf(const QImage &image, const QSize &fileSize, const QRect &part)
{
    if (fileSize == image.size())
        return part;
    const double x = double(image.width()) / fileSize.width();
    const double y = double(image.height()) / fileSize.height();
    const QRect pixels(QPoint(int(std::lround(part.left() * x)), int(std::lround(part.top() * y))),
                       QPoint(int(std::lround((part.left() + part.width()) * x)) - 1,
                              int(std::lround((part.top() + part.height()) * y)) - 1));
    return pixels.intersected(image.rect());
}

QImage Stretched(const QImage &image, const QSize &fileSize, const QRect &part, const QSize &size,
                 bool smooth)
{
    const QRect pixels = PixelsOf(image, fileSize, part.intersected(QRect(QPoint(0, 0), fileSize)));
    if (image.isNull() || pixels.isEmpty() || size.isEmpty())
        return {};
    const Qt::TransformationMode mode = smooth ? Qt::SmoothTransformation : Qt::FastTransformation;
    if (pixels == image.rect())
        return image.scaled(size, Qt::IgnoreAspectRatio, mode);
    // A view onto the part's rows, read only: no copy of the part before scaling.
    const uchar *first =
        image.constScanLine(pixels.top()) + qsizetype(pixels.left()) * (image.depth() / 8);
    const QImage view(first, pixels.width(), pixels.height(), image.bytesPerLine(), image.format());
    return view.scaled(size, Qt::IgnoreAspectRatio, mode);
}

} // namespace

Picture::Picture(const QImage &image)
    : m_image(image.convertToFormat(QImage::Format_ARGB32_Premultiplied))
    , m_size(m_image.size())
{}

QSize Picture::LargestScreen()
{
    QSize largest;
    for (const QScreen *screen : QGuiApplication::screens()) {
        const QSize pixels = (QSizeF(screen->size()) * screen->devicePixelRatio()).toSize();
        largest = largest.expandedTo(pixels);
    }
    return largest;
}

namespace {

// Big pictures stretched over a window are worth keeping decoded between starts; small ones
// decode faster than a kept copy could be found.
constexpr qint64 StoredPixels = 512 * 512;

std::list<std::future<void>> &Keeping()
{
    static std::list<std::future<void>> writes;
    return writes;
}

// Writing the pixels to the store waits for the disk: the picture is wanted before that.
void KeepLater(const QString &key, const Decoded &decoded)
{
    const QMutexLocker locked(&DecodedLock());
    Keeping().remove_if([](const std::future<void> &write) {
        return write.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
    Keeping().push_back(std::async(std::launch::async, [key, decoded] {
        DecodedPictureStore().Write(key, decoded.image, decoded.fileSize);
    }));
}

QString PictureKey(const QString &path, const QSize &bound)
{
    return QStringLiteral("%1|%2x%3")
        .arg(QFileInfo(path).absoluteFilePath())
        .arg(bound.width())
        .arg(bound.height());
}

QString StoreKey(const QString &key, const Decoded &decoded)
{
    return QStringLiteral("%1|%2|%3")
        .arg(key)
        .arg(decoded.modified.toMSecsSinceEpoch())
        .arg(decoded.size);
}

// The stretch the picture's first drawing asked for last time, made on the decoding worker.
void StretchAhead(Decoded &decoded)
{
    if (decoded.storeKey.isEmpty() ||
        !DecodedPictureStore().ReadStretch(decoded.storeKey, decoded.stretch))
        return;
    decoded.stretched = Stretched(decoded.image, decoded.fileSize, decoded.stretch.part,
                                  decoded.stretch.size, decoded.stretch.smooth);
}

void KeepStretchLater(const QString &key, const DecodedPictureStore::Stretch &stretch)
{
    const QMutexLocker locked(&DecodedLock());
    Keeping().push_back(std::async(
        std::launch::async, [key, stretch] { DecodedPictureStore().WriteStretch(key, stretch); }));
}

QSize DecodedSize(QImageReader &reader, const QSize &fileSize, const QSize &bound)
{
    QSize size = CoveringSize(fileSize, bound);
    if (reader.format() == "jpeg")
        size = WholeEighths(fileSize, size);
    return size;
}

// An empty image when the file cannot be decoded; `key` is PictureKey(path, bound). A picture
// with a bound is taken from the store of decoded pictures when kept there, and kept there once
// decoded.
Decoded Decode(const QString &path, const QSize &bound, const QString &key)
{
    const QFileInfo file(path);
    Decoded decoded;
    decoded.modified = file.lastModified();
    decoded.size = file.size();
    const bool stored = !bound.isEmpty();
    const QString storeKey = stored ? StoreKey(key, decoded) : QString();
    decoded.storeKey = storeKey;
    if (stored) {
        decoded.image = DecodedPictureStore().Read(storeKey, decoded.fileSize);
        if (!decoded.image.isNull()) {
            StretchAhead(decoded);
            return decoded;
        }
    }
    QImageReader reader(path);
    // Decide by content, not by the name: pictures are often saved with the wrong extension.
    reader.setDecideFormatFromContent(true);
    const QSize fileSize = reader.size();
    const QSize decodedSize = DecodedSize(reader, fileSize, bound);
    if (decodedSize != fileSize)
        reader.setScaledSize(decodedSize);
    const QImage image = reader.read();
    if (image.isNull())
        return decoded;
    decoded.fileSize = decodedSize != fileSize ? fileSize : image.size();
    // An opaque picture (a JPEG theme background) stays as decoded: converting it would copy
    // the whole picture, and it draws as fast without an alpha channel.
    decoded.image = image.hasAlphaChannel()
                        ? image.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                        : image.convertToFormat(QImage::Format_RGB32);
    if (stored && qint64(decoded.image.width()) * decoded.image.height() >= StoredPixels)
        KeepLater(storeKey, decoded);
    else
        decoded.storeKey.clear();
    StretchAhead(decoded);
    return decoded;
}

bool IsCurrent(const Decoded &decoded, const QFileInfo &file)
{
    return !decoded.image.isNull() && decoded.modified == file.lastModified() &&
           decoded.size == file.size();
}

} // namespace

void Picture::Prefetch(const QString &path, const QSize &bound)
{
    if (path.isEmpty())
        return;
    const QString key = PictureKey(path, bound);
    const QMutexLocker locked(&DecodedLock());
    if (DecodedPictures().contains(key) || PrefetchedPictures().contains(key))
        return;
    PrefetchedPictures()[key] = std::async(std::launch::async, [path, bound, key] {
                                    return Decode(path, bound, key);
                                }).share();
}

void Picture::DropPrefetched()
{
    std::map<QString, std::shared_future<Decoded>> dropped;
    {
        const QMutexLocker locked(&DecodedLock());
        dropped.swap(PrefetchedPictures());
    }
    // Waited for outside the lock, which a decode in flight does not need.
    dropped.clear();
}

void Picture::FinishKeeping()
{
    std::list<std::future<void>> writes;
    {
        const QMutexLocker locked(&DecodedLock());
        writes.swap(Keeping());
    }
    // Waited for outside the lock, which a write in flight does not need.
    writes.clear();
}

bool Picture::Load(const QString &path, const QSize &bound)
{
    Clear();
    if (path.isEmpty())
        return false;
    const QFileInfo file(path);
    const QString key = PictureKey(path, bound);
    std::shared_future<Decoded> prefetched;
    {
        const QMutexLocker locked(&DecodedLock());
        const auto found = DecodedPictures().find(key);
        if (found != DecodedPictures().end() && IsCurrent(found->second, file)) {
            m_image = found->second.image;
            m_size = found->second.fileSize;
            m_storeKey = found->second.storeKey;
            m_stretch = found->second.stretch;
            return true;
        }
        const auto ahead = PrefetchedPictures().find(key);
        if (ahead != PrefetchedPictures().end()) {
            prefetched = ahead->second;
            PrefetchedPictures().erase(ahead);
        }
    }
    Decoded decoded;
    if (prefetched.valid())
        decoded = prefetched.get();
    // A picture changed since it was decoded ahead is decoded again.
    if (!IsCurrent(decoded, file))
        decoded = Decode(path, bound, key);
    if (decoded.image.isNull())
        return false;
    m_image = decoded.image;
    m_size = decoded.fileSize;
    m_storeKey = decoded.storeKey;
    // The table does not hold the stretch: it is this drawing's, and goes once taken.
    m_stretch = decoded.stretch;
    m_stretched = std::exchange(decoded.stretched, QImage());
    const QMutexLocker locked(&DecodedLock());
    DecodedPictures()[key] = decoded;
    return true;
}

void Picture::Clear()
{
    m_image = QImage();
    m_size = QSize();
    m_storeKey.clear();
    m_stretch = {};
    m_stretched = QImage();
    m_stretchAsked = false;
    ForgetUnused();
}

QRect Picture::PixelRect(const QRect &part) const
{
    return PixelsOf(m_image, m_size, part);
}

QImage Picture::ScaledPart(const QRect &part, const QSize &size, bool smooth) const
{
    return Stretched(m_image, m_size, part, size, smooth);
}

bool Picture::HasStretchAhead(const QRect &part, const QSize &size, bool smooth) const
{
    return !m_stretched.isNull() && m_stretch == DecodedPictureStore::Stretch{part, size, smooth};
}

QImage Picture::TakeScaledPart(const QRect &part, const QSize &size, bool smooth)
{
    const DecodedPictureStore::Stretch asked{part, size, smooth};
    const bool first = !std::exchange(m_stretchAsked, true);
    const QImage ahead = std::exchange(m_stretched, QImage());
    if (!ahead.isNull() && asked == m_stretch)
        return ahead;
    // The first drawing's stretch is the one the next start will want.
    if (first && !m_storeKey.isEmpty() && asked != m_stretch)
        KeepStretchLater(m_storeKey, asked);
    return ScaledPart(part, size, smooth);
}

void Picture::Draw(QPainter &painter, QPoint topLeft, double scale) const
{
    if (IsNull() || scale <= 0.0)
        return;
    if (!IsReduced() && scale > 0.99 && scale < 1.01) {
        painter.drawImage(topLeft, m_image);
        return;
    }
    const QRect target(
        topLeft, QSize(int(std::lround(width() * scale)), int(std::lround(height() * scale))));
    painter.drawImage(target, m_image);
}

void Picture::StretchPart(QPainter &painter, const QRect &target, int left, int top, int right,
                          int bottom, int opacity) const
{
    if (IsNull() || target.isEmpty())
        return;
    if (right == left) {
        left = 0;
        right = width();
    }
    const QRect source = PixelRect(
        QRect(left, top, right - left, bottom - top).intersected(QRect(QPoint(0, 0), m_size)));
    if (source.isEmpty())
        return;
    if (opacity == 255 || opacity == -1) {
        painter.drawImage(target, m_image, source);
        return;
    }
    const qreal before = painter.opacity();
    painter.setOpacity(before * qBound(0, opacity, 255) / 255.0);
    painter.drawImage(target, m_image, source);
    painter.setOpacity(before);
}

void Picture::StretchAll(QPainter &painter, const QRect &target) const
{
    StretchPart(painter, target, 0, 0, width(), height());
}

Colour Picture::BaseColour() const
{
    if (IsNull())
        return MakeColour(255, 255, 255);
    const int w = width();
    const int h = height();
    int r = 0;
    int g = 0;
    int b = 0;
    for (int i = 0; i < 10; ++i) {
        for (int j = 0; j < 10; ++j) {
            // The grid is laid in the file's pixels and read where it falls on the decoded ones.
            const int x = int(qint64(w / 20 + i * (w / 10)) * m_image.width() / w);
            const int y = int(qint64(h / 20 + j * (h / 10)) * m_image.height() / h);
            const QColor pixel = m_image.pixelColor(x, y);
            r += pixel.red();
            g += pixel.green();
            b += pixel.blue();
        }
    }
    return MakeColour(r / 100, g / 100, b / 100);
}
