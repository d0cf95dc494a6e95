#include "dbcheckstamp.h"

#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QList>

namespace {

const QByteArray Magic = QByteArrayLiteral("tovalo-checked 1");
// The magic, the path and the fields, one to a line: a few hundred bytes.
constexpr qint64 LargestFile = 16 * 1024;

QByteArray Text(const QString &key, const DbFileState &state)
{
    QByteArray text = Magic + '\n' + key.toUtf8() + '\n';
    for (const qint64 field : state.fields())
        text += QByteArray::number(field) + '\n';
    return text;
}

} // namespace

DbCheckStamp::DbCheckStamp()
    : m_files(QStringLiteral("checked"), QStringLiteral(".state"), KeptFiles)
{}

QString DbCheckStamp::Key(const QString &path)
{
    return QFileInfo(path).absoluteFilePath();
}

bool DbCheckStamp::Matches(const QString &path, const DbFileState &state) const
{
    if (!state.isValid())
        return false;
    const QString key = Key(path);
    QFile file(m_files.fileFor(key));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Compared whole: a stamp cut short or of another path never matches.
    return file.read(LargestFile) == Text(key, state);
}

bool DbCheckStamp::Record(const QString &path, const DbFileState &state) const
{
    if (!state.isValid())
        return false;
    const QString key = Key(path);
    const QByteArray text = Text(key, state);
    return m_files.Write(key, [&text](QIODevice &file) { return file.write(text) == text.size(); });
}

void DbCheckStamp::Forget(const QString &path) const
{
    QFile::remove(m_files.fileFor(Key(path)));
}
