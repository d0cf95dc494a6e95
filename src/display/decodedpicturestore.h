#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

#include "app/cachefiles.h"

// Large decoded pictures (theme backgrounds) kept as raw pixels in the user's cache folder, so
// that the next start draws the same background without decoding the file again, which is the
// longest single step of a start. A kept picture is found by a key that names the file, its
// time, its size and the size it was decoded for; a kept file that is not whole or not ours is
// ignored. Only the few most recently written are kept.
class DecodedPictureStore
{
public:
    DecodedPictureStore();

    // The picture kept for `key`, and the size of the file it was decoded from; a null image
    // when none is kept or the kept file cannot be read whole.
    QImage Read(const QString &key, QSize &fileSize) const;
    // Keeps `image` (32-bit formats only) for `key`, replacing what was kept, and forgets all
    // but the newest few. False when it could not be written.
    bool Write(const QString &key, const QImage &image, const QSize &fileSize) const;

    // The part of a kept picture its first drawing stretched, and to what size: the next start
    // stretches it so on the worker that reads the picture, before the drawing asks.
    struct Stretch
    {
        QRect part;
        QSize size;
        bool smooth = false;
        bool operator==(const Stretch &) const = default;
    };
    // False when none is kept for `key` or the kept one is not whole.
    bool ReadStretch(const QString &key, Stretch &stretch) const;
    bool WriteStretch(const QString &key, const Stretch &stretch) const;

    static constexpr int KeptFiles = 4;

private:
    CacheFiles m_files;
    CacheFiles m_stretches;
};
