#include "dbcompact.h"

#include <filesystem>
#include <system_error>

#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

#include "app/applog.h"
#include "app/datafolder.h"
#include "app/pathrules.h"
#include "app/prompt.h"
#include "db/dbbase.h"
#include "db/sqlconnection.h"

Q_LOGGING_CATEGORY(lcCompact, "tovalo.db.compact")

const QString DbCompact::TempName = QStringLiteral("temp.xxx");

namespace {

const QString Source = QStringLiteral("DbCompact::CompactFile()");

// The copy must be on the disk before it replaces the file.
void SyncToDisk(const QString &path)
{
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
#else
    Q_UNUSED(path);
#endif
}

void ReportEngineError(const SqlError &error)
{
    qCDebug(lcCompact).noquote() << error.message + QLatin1Char('\n');
    AppLog::instance().Add(Source, error.text());
    Prompt::show(error.message, PromptButtons::Ok, PromptIcon::None, QStringLiteral(""));
}

} // namespace

bool DbCompact::CompactFile(const QString &folder, const QString &name)
{
    const QString base = PathRules::AddBackslash(folder);
    const QString source = base + name;
    const QString temp = base + TempName;
    if (QFileInfo(source) == QFileInfo(temp)) {
        AppLog::instance().Add(Source,
                               QStringLiteral("the database itself is named %1").arg(TempName));
        return false;
    }
    QFile::remove(temp); // left from an earlier run; a failure shows when the copy is written

    // Writes through a connection still open on the file would go to the replaced file.
    if (DbBase::IsOpen() && QFileInfo(DbBase::OpenPath()) == QFileInfo(source))
        DbBase::Close();

    {
        SqlConnection engine;
        if (!engine.open(source) || !engine.vacuumInto(temp)) {
            ReportEngineError(engine.lastError());
            if (QFileInfo(temp).isFile() && QFileInfo::exists(source))
                QFile::remove(temp);
            return false;
        }
    }

    // Replacing the file by renaming over it is one step: there is no moment at which the
    // database has gone and its copy is not yet in place.
    SyncToDisk(temp);
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(temp).toStdString(),
                            QFile::encodeName(source).toStdString(), error);
    if (error) {
        AppLog::instance().Add(Source,
                               QStringLiteral("cannot replace %1 by %2: %3")
                                   .arg(source, temp, QString::fromStdString(error.message())));
        QFile::remove(temp);
        return true;
    }
    SyncToDisk(QFileInfo(source).absolutePath());
    return true;
}

void DbCompact::CompactDatabase()
{
    DbBase::Close();
    QString folder;
    const QString name = DataFolder::DatabasePath(false, &folder);
    CompactFile(folder, name);
    DbBase::Open();
}
