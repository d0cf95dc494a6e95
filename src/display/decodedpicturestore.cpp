/*
 * Keeps decoded pictures as a binary header followed by the raw pixel rows, and a stretch record
 * in a second file. Each kind has its own CacheFiles object: both use the same folder name and
 * kept-file count, but different file endings. Write and WriteStretch pass CacheFiles a callback
 * that streams the record into a device. Read and ReadStretch open the file that CacheFiles names
 * for the key, and accept it only when every header field checks out and the stored key matches.
 * So a file holding another key, or a file cut short, gives nothing.
 */
#include "decodedpicturestore.h"

#include <QDataStream>
#include <QFile>

namespace {

constexpr quint32 Magic = 0x54504958;        // "TPIX"
constexpr quint32 StretchMagic = 0x54535452; // "TSTR"
constexpr quint32 Version = 1;
// Upper bound on either side of a kept picture or stretch size, checked before any image is
// allocated from a file's header.
constexpr int LargestSide = 16384;

// Only these two 32-bit formats are written or accepted back, so a format number read from a file
// must be one of them before it is used as a QImage::Format.
bool KeptFormat(QImage::Format format)
{
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32_Premultiplied;
}

} // namespace

DecodedPictureStore::DecodedPictureStore()
    : m_files(QStringLiteral("pictures"), QStringLiteral(".pixels"), KeptFiles)
    , m_stretches(QStringLiteral("pictures"), QStringLiteral(".stretch"), KeptFiles)
{}

QImage DecodedPictureStore::Read(const QString &key, QSize &fileSize) const
{
    // Cleared first, so every failing return leaves the caller with an empty size.
    fileSize = QSize();
    QFile file(m_files.fileFor(key));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QDataStream header(&file);
    quint32 magic = 0, version = 0, width = 0, height = 0, format = 0, line = 0;
    quint32 fileWidth = 0, fileHeight = 0;
    QString storedKey;
    // The field order must match Write exactly; the key is stored too, so a file named for one key
    // but holding another is refused.
    header >> magic >> version >> width >> height >> format >> line >> fileWidth >> fileHeight >>
        storedKey;
    if (header.status() != QDataStream::Ok || magic != Magic || version != Version ||
        storedKey != key || width == 0 || height == 0 || width > LargestSide ||
        height > LargestSide || !KeptFormat(QImage::Format(format)) || fileWidth == 0 ||
        fileHeight == 0)
        return {};
    QImage image{int(width), int(height), QImage::Format(format)};
    // The pixel data must be exactly the rest of the file: a 1920x1080 RGB32 image has 7680 bytes
    // per line, so exactly 8,294,400 bytes must follow the header.
    const qint64 bytes = qint64(image.bytesPerLine()) * image.height();
    // A line length other than the stored one means the rows were laid out differently, so they
    // cannot be read straight into bits().
    if (image.isNull() || quint32(image.bytesPerLine()) != line ||
        file.size() - file.pos() != bytes)
        return {};
    if (file.read(reinterpret_cast<char *>(image.bits()), bytes) != bytes)
        return {};
    fileSize = QSize(int(fileWidth), int(fileHeight));
    return image;
}

bool DecodedPictureStore::Write(const QString &key, const QImage &image,
                                const QSize &fileSize) const
{
    // Checked before anything is written, so a refused call leaves the kept file as it was.
    if (image.isNull() || !KeptFormat(image.format()) || fileSize.isEmpty())
        return false;
    // The callback writes the header in the field order Read expects, then the raw rows, and
    // reports false if the stream failed or fewer bytes went out.
    return m_files.Write(key, [&](QIODevice &file) {
        QDataStream header(&file);
        header << Magic << Version << quint32(image.width()) << quint32(image.height())
               << quint32(image.format()) << quint32(image.bytesPerLine())
               << quint32(fileSize.width()) << quint32(fileSize.height()) << key;
        const qint64 bytes = qint64(image.bytesPerLine()) * image.height();
        return header.status() == QDataStream::Ok &&
               file.write(reinterpret_cast<const char *>(image.constBits()), bytes) == bytes;
    });
}

bool DecodedPictureStore::ReadStretch(const QString &key, Stretch &stretch) const
{
    QFile file(m_stretches.fileFor(key));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QDataStream in(&file);
    quint32 magic = 0;
    QString storedKey;
    Stretch read;
    in >> magic >> storedKey >> read.part >> read.size >> read.smooth;
    // The file must end right after the record, and an empty part or size, or a size above
    // LargestSide, refuses it.
    if (in.status() != QDataStream::Ok || !file.atEnd() || magic != StretchMagic ||
        storedKey != key || read.part.isEmpty() || read.size.isEmpty() ||
        read.size.width() > LargestSide || read.size.height() > LargestSide)
        return false;
    // The caller's value is replaced only after every check passes, so a failed read leaves it
    // untouched.
    stretch = read;
    return true;
}

bool DecodedPictureStore::WriteStretch(const QString &key, const Stretch &stretch) const
{
    return m_stretches.Write(key, [&](QIODevice &file) {
        QDataStream out(&file);
        // There is no version field here: the magic and the key alone identify the record.
        out << StretchMagic << key << stretch.part << stretch.size << stretch.smooth;
        return out.status() == QDataStream::Ok;
    });
}
