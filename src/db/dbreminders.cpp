#include "dbreminders.h"

#include "app/clock.h"
#include "db/sqlconnection.h"
#include "db/sqltransaction.h"

namespace {

// One column added, and the rows given its starting value, in one transaction, so that an
// interrupted upgrade never leaves the column without its values. True when it was added.
bool AddColumn(const QString &definition, const QString &fill = {},
               const QVariantList &fillParams = {})
{
    SqlTransaction transaction(DbBase::Connection());
    if (!transaction.isActive())
        return false;
    if (!DbBase::Execute(QStringLiteral("ALTER TABLE Reminders ADD COLUMN ") + definition))
        return false;
    if (!fill.isEmpty())
        DbBase::Execute(fill, fillParams);
    return transaction.commit();
}

} // namespace

bool DbReminders::CreateTable()
{
    return CreateWith(QStringLiteral("CREATE TABLE Reminders ("
                                     "_id INTEGER CONSTRAINT MyFieldConstraint PRIMARY KEY "
                                     "AUTOINCREMENT, "
                                     "_enabled INTEGER, "
                                     "_recur INTEGER, "
                                     "_date VARCHAR(8), "
                                     "_time VARCHAR(4), "
                                     "_priority INTEGER, "
                                     "_text TEXT, "
                                     "_soundfile VARCHAR(255), "
                                     "_flags INTEGER, "
                                     "_exe VARCHAR(255), "
                                     "_dateEnd VARCHAR(8), "
                                     "_ndays INTEGER, "
                                     "_lastTime INTEGER, "
                                     "_idEvent INTEGER, "
                                     "_created VARCHAR(14), "
                                     "_modified VARCHAR(14))"),
                      QStringLiteral("DbReminders::CreateTable()"));
}

void DbReminders::Upgrade()
{
    if (!IsOpen())
        return;
    AddColumn(QStringLiteral("_exe VARCHAR(255)"));
    AddColumn(QStringLiteral("_dateEnd VARCHAR(8)"));
    AddColumn(QStringLiteral("_ndays INTEGER"));
    AddColumn(QStringLiteral("_lastTime INTEGER"),
              QStringLiteral("UPDATE Reminders SET _lastTime = ?"),
              {Clock::instance().secondsSinceEpoch()});
    AddColumn(QStringLiteral("_idEvent INTEGER"),
              QStringLiteral("UPDATE Reminders SET _idEvent = -1"));
    AddStampColumns();
}
