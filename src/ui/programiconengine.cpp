/*
 * Supplies the program's picture to Qt as an icon engine that draws all sizes once, on a
 * std::async thread. Every request for pixels waits on the shared future, and clones share that
 * future, so copies never draw again.
 */
#include "ui/programiconengine.h"

#include <algorithm>

#include <QPainter>
#include <QPixmap>

#include "ui/programicon.h"

ProgramIconEngine::ProgramIconEngine(const QString &day, const QFont &font)
    : m_pictures(std::async(std::launch::async, [day, font] {
                     std::vector<QImage> pictures;
                     for (const int side : Sides())
                         pictures.push_back(ProgramIcon::Image(side, 1.0, day, font));
                     return pictures;
                 }).share())
{}

ProgramIconEngine::ProgramIconEngine(const ProgramIconEngine &other) = default;
ProgramIconEngine::~ProgramIconEngine() = default;

const std::vector<int> &ProgramIconEngine::Sides()
{
    // The order must rise, because Nearest takes the first picture at least as wide as asked.
    static const std::vector<int> sides{16, 22, 24, 32, 48, 64, 128, 256};
    return sides;
}

const QImage &ProgramIconEngine::Nearest(const QSize &size) const
{
    const std::vector<QImage> &pictures = m_pictures.get();
    // Only the larger side counts: asking for 20x40 picks the 48 picture.
    const int wanted = std::max(size.width(), size.height());
    for (const QImage &picture : pictures) {
        if (picture.width() >= wanted)
            return picture;
    }
    return pictures.back();
}

void ProgramIconEngine::paint(QPainter *painter, const QRect &rect, QIcon::Mode, QIcon::State)
{
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    // Device pixels choose the picture, so a 16-pixel rect at ratio 2 takes the 32 picture.
    painter->drawImage(rect, Nearest(rect.size() * ratio));
}

QPixmap ProgramIconEngine::pixmap(const QSize &size, QIcon::Mode, QIcon::State)
{
    const QImage &picture = Nearest(size);
    if (picture.size() == size)
        return QPixmap::fromImage(picture);
    return QPixmap::fromImage(picture.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

QSize ProgramIconEngine::actualSize(const QSize &size, QIcon::Mode, QIcon::State)
{
    const int side = std::min(size.width(), size.height());
    return QSize(side, side);
}

QList<QSize> ProgramIconEngine::availableSizes(QIcon::Mode, QIcon::State)
{
    QList<QSize> sizes;
    for (const int side : Sides())
        sizes.append(QSize(side, side));
    return sizes;
}

QIconEngine *ProgramIconEngine::clone() const
{
    return new ProgramIconEngine(*this);
}

QString ProgramIconEngine::key() const
{
    return QStringLiteral("tovalo-program");
}
