#include "picture.h"

#include <cmath>

#include <map>

#include <QDateTime>
#include <QFileInfo>
#include <QImageReader>
#include <QMutex>
#include <QPainter>

namespace {

// Pictures decoded and still held by some Picture, by path: the calendar and the navigation
// pane draw the same theme picture, which decoded is many megabytes. An entry only the table
// holds is dropped, so the table never keeps a picture alive by itself.
struct Decoded
{
    QDateTime modified;
    qint64 size = 0;
    QImage image;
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

void ForgetUnused()
{
    const QMutexLocker locked(&DecodedLock());
    std::erase_if(DecodedPictures(),
                  [](const auto &entry) { return entry.second.image.isDetached(); });
}

} // namespace

Picture::Picture(const QImage &image)
    : m_image(image.convertToFormat(QImage::Format_ARGB32_Premultiplied))
{}

bool Picture::Load(const QString &path)
{
    m_image = QImage();
    ForgetUnused();
    if (path.isEmpty())
        return false;
    const QFileInfo file(path);
    const QString key = file.absoluteFilePath();
    const QDateTime modified = file.lastModified();
    const qint64 size = file.size();
    {
        const QMutexLocker locked(&DecodedLock());
        const auto found = DecodedPictures().find(key);
        if (found != DecodedPictures().end() && found->second.modified == modified &&
            found->second.size == size) {
            m_image = found->second.image;
            return true;
        }
    }
    QImageReader reader(path);
    // Decide by content, not by the name: pictures are often saved with the wrong extension.
    reader.setDecideFormatFromContent(true);
    QImage image = reader.read();
    if (image.isNull())
        return false;
    // An opaque picture (a JPEG theme background) stays as decoded: converting it would copy
    // the whole picture, and it draws as fast without an alpha channel.
    m_image = image.hasAlphaChannel() ? image.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                                      : image.convertToFormat(QImage::Format_RGB32);
    const QMutexLocker locked(&DecodedLock());
    DecodedPictures()[key] = {modified, size, m_image};
    return true;
}

void Picture::Clear()
{
    m_image = QImage();
    ForgetUnused();
}

void Picture::Draw(QPainter &painter, QPoint topLeft, double scale) const
{
    if (IsNull() || scale <= 0.0)
        return;
    if (scale > 0.99 && scale < 1.01) {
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
    const QRect source = QRect(left, top, right - left, bottom - top).intersected(m_image.rect());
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
            const QColor pixel = m_image.pixelColor(w / 20 + i * (w / 10), h / 20 + j * (h / 10));
            r += pixel.red();
            g += pixel.green();
            b += pixel.blue();
        }
    }
    return MakeColour(r / 100, g / 100, b / 100);
}
