/*
 * Reads a database file's header and file-system facts into a DbFileState, and turns a state into
 * a list of six numbers and back so that it can be recorded and compared later. Of() gives an
 * invalid state unless the file opens, has a full SQLite header and uses rollback-journal mode for
 * both reading and writing. fromFields() checks only the count.
 */
#include "dbfilestate.h"

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QtEndian>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

// The SQLite header is the first 100 bytes; a shorter file is not taken as a database.
constexpr int HeaderSize = 100;
constexpr int FieldCount = 6;

} // namespace

DbFileState DbFileState::Of(const QString &path)
{
    DbFileState state;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return state;
    const QByteArray header = file.read(HeaderSize);
    // Bytes 18 and 19 are 1 in rollback-journal mode, 2 in WAL mode.
    if (header.size() != HeaderSize || !header.startsWith(QByteArrayLiteral("SQLite format 3")) ||
        header.at(18) != 1 || header.at(19) != 1)
        return state;
    const auto *bytes = reinterpret_cast<const uchar *>(header.constData());
    // Header integers are big-endian: the change counter sits at offset 24 and the schema cookie
    // at offset 40.
    state.m_changeCounter = qFromBigEndian<quint32>(bytes + 24);
    state.m_schemaCookie = qFromBigEndian<quint32>(bytes + 40);
#ifdef Q_OS_UNIX
    struct stat info
    {};
    // fstat runs on the handle already open, so its numbers describe the file whose header was
    // just read.
    if (::fstat(file.handle(), &info) != 0)
        return state;
    state.m_device = qint64(info.st_dev);
    state.m_inode = qint64(info.st_ino);
    state.m_size = qint64(info.st_size);
    state.m_modifiedNs = qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
#else
    const QFileInfo about(path);
    state.m_size = about.size();
    // This branch has only millisecond precision, scaled to nanoseconds; device and inode stay 0.
    state.m_modifiedNs = about.lastModified().toMSecsSinceEpoch() * 1000000;
#endif
    state.m_valid = true;
    return state;
}

QList<qint64> DbFileState::fields() const
{
    if (!m_valid)
        return {};
    // This order is the one fromFields() reads back.
    return {m_device, m_inode, m_size, m_modifiedNs, m_changeCounter, m_schemaCookie};
}

DbFileState DbFileState::fromFields(const QList<qint64> &fields)
{
    DbFileState state;
    if (fields.size() != FieldCount)
        return state;
    state.m_device = fields.at(0);
    state.m_inode = fields.at(1);
    state.m_size = fields.at(2);
    state.m_modifiedNs = fields.at(3);
    state.m_changeCounter = fields.at(4);
    state.m_schemaCookie = fields.at(5);
    state.m_valid = true;
    return state;
}
