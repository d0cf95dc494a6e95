#include "dbevents.h"

#include <algorithm>
#include <functional>
#include <vector>

#include <QHash>
#include <QStringList>

#include "app/applog.h"
#include "db/dbfilestate.h"
#include "db/dbtext.h"
#include "db/sqlconnection.h"
#include "db/sqltransaction.h"
#include "db/timestamp.h"

namespace {

// A text cut to the column width, never inside a surrogate pair.
QString Cut(const QString &text)
{
    if (text.size() <= DbEvents::MaxText)
        return text;
    qsizetype length = DbEvents::MaxText;
    if (text.at(length - 1).isHighSurrogate())
        --length;
    return text.left(length);
}

// The stored form of a name or category: escaped, and cut to the column width at a whole
// character, so that a cut never leaves half an escape that would read back as stray marks.
QString EscapedForColumn(const QString &text)
{
    const QString escaped = DbText::Escape(text);
    if (escaped.size() <= DbEvents::MaxText)
        return escaped;
    QString stored;
    for (qsizetype i = 0; i < text.size(); ++i) {
        qsizetype length = 1;
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            length = 2;
        const QString piece = DbText::Escape(text.mid(i, length));
        if (stored.size() + piece.size() > DbEvents::MaxText)
            break;
        stored += piece;
        i += length - 1;
    }
    return stored;
}

// The 8-bit columns hold a byte.
int Byte(qint64 value)
{
    return static_cast<quint8>(value);
}

// DbSetEvents: the columns of one Events row.
namespace DbSetEvents {

EventRecord Read(const SqlStatement &row)
{
    EventRecord event;
    event.id = static_cast<int>(row.integer(QStringLiteral("[_id]")));
    event.enabled = Byte(row.integer(QStringLiteral("[_enabled]")));
    event.name = DbText::Restore(Cut(row.text(QStringLiteral("[_name]"))));
    event.category = DbText::Restore(Cut(row.text(QStringLiteral("[_category]"))));
    event.icon = Cut(row.text(QStringLiteral("[_icon]")));
    event.theme = Cut(row.text(QStringLiteral("[_theme]")));
    return event;
}

bool Insert(const EventRecord &event, const QString &stamp, qint64 &newId)
{
    SqlConnection &connection = DbBase::Connection();
    if (!connection.execute(
            QStringLiteral("INSERT INTO [Events] ([_enabled], [_name], [_category], [_icon], "
                           "[_theme], [_created], [_modified]) VALUES (?, ?, ?, ?, ?, ?, ?)"),
            {Byte(event.enabled), EscapedForColumn(event.name), EscapedForColumn(event.category),
             Cut(event.icon), Cut(event.theme), stamp, stamp}))
        return false;
    newId = connection.lastInsertId();
    return true;
}

bool Update(const EventRecord &event, const QString &stamp)
{
    SqlConnection &connection = DbBase::Connection();
    return connection.execute(
               QStringLiteral("UPDATE [Events] SET [_enabled] = ?, [_name] = ?, [_category] = ?, "
                              "[_icon] = ?, [_theme] = ?, [_modified] = ? "
                              "WHERE Events.[_id] = ?"),
               {Byte(event.enabled), EscapedForColumn(event.name), EscapedForColumn(event.category),
                Cut(event.icon), Cut(event.theme), stamp, event.id}) &&
           connection.changes() == 1;
}

} // namespace DbSetEvents

// DbSetEventDates: the columns of one EventDates row.
namespace DbSetEventDates {

EventDateRecord Read(const SqlStatement &row)
{
    EventDateRecord rule;
    rule.id = static_cast<int>(row.integer(QStringLiteral("[_id]")));
    rule.eventId = static_cast<int>(row.integer(QStringLiteral("[_eventid]")));
    rule.code = Cut(row.text(QStringLiteral("[_data]")));
    rule.extra = Cut(row.text(QStringLiteral("[_extra]")));
    rule.kind = static_cast<quint8>(row.integer(QStringLiteral("[_type]")));
    rule.startDate = Cut(row.text(QStringLiteral("[_startDate]")));
    rule.endDate = Cut(row.text(QStringLiteral("[_endDate]")));
    return rule;
}

QVariantList Values(const EventDateRecord &rule, int eventId)
{
    return {eventId,        Cut(rule.code),      Cut(rule.extra),
            int(rule.kind), Cut(rule.startDate), Cut(rule.endDate)};
}

bool Insert(const EventDateRecord &rule, int eventId, qint64 &newId)
{
    SqlConnection &connection = DbBase::Connection();
    if (!connection.execute(
            QStringLiteral("INSERT INTO [EventDates] ([_eventid], [_data], [_extra], [_type], "
                           "[_startDate], [_endDate]) VALUES (?, ?, ?, ?, ?, ?)"),
            Values(rule, eventId)))
        return false;
    newId = connection.lastInsertId();
    return true;
}

bool Update(const EventDateRecord &rule, int eventId)
{
    SqlConnection &connection = DbBase::Connection();
    QVariantList values = Values(rule, eventId);
    values.append(rule.id);
    return connection.execute(
               QStringLiteral("UPDATE [EventDates] SET [_eventid] = ?, [_data] = ?, [_extra] = ?, "
                              "[_type] = ?, [_startDate] = ?, [_endDate] = ? "
                              "WHERE EventDates.[_id] = ?"),
               values) &&
           connection.changes() == 1;
}

} // namespace DbSetEventDates

// Deletes the rows of `table` whose `column` holds one of the ids. The ids go in bound, a few
// hundred at a time: one long chain of OR terms would pass the engine's limit on the depth of an
// expression and make a large deletion fail.
bool DeleteWhereIn(const QString &table, const QString &column, const std::set<int> &ids)
{
    constexpr std::size_t Batch = 500;
    const std::vector<int> all(ids.begin(), ids.end());
    for (std::size_t first = 0; first < all.size(); first += Batch) {
        const std::size_t count = std::min(Batch, all.size() - first);
        QVariantList values;
        QStringList marks;
        for (std::size_t i = 0; i < count; ++i) {
            values.append(all[first + i]);
            marks.append(QStringLiteral("?"));
        }
        if (!DbBase::Connection().execute(QStringLiteral("DELETE FROM [%1] WHERE %1.[%2] IN (%3)")
                                              .arg(table, column, marks.join(QLatin1Char(','))),
                                          values))
            return false;
    }
    return true;
}

void LogFailure(const QString &source)
{
    AppLog::instance().Add(source, DbBase::LastError());
}

DbEvents::SeedHook &Seeder()
{
    static DbEvents::SeedHook hook;
    return hook;
}

} // namespace

void DbEvents::SetSeedHook(SeedHook hook)
{
    Seeder() = std::move(hook);
}

bool DbEvents::DropAll()
{
    DropTable(QStringLiteral("Events"));
    DropTable(QStringLiteral("EventDates"));
    return true;
}

bool DbEvents::CreateTable()
{
    if (!IsOpen())
        return false;
    // Tables and catalogue together or not at all: an interrupted start leaves no Events table
    // without its holidays, so the next start creates and seeds it again.
    SqlTransaction transaction(Connection());
    if (!transaction.isActive())
        return false;
    if (!CreateWith(QStringLiteral("CREATE TABLE Events ("
                                   "_id INTEGER CONSTRAINT MyFieldConstraint PRIMARY KEY "
                                   "AUTOINCREMENT, "
                                   "_enabled INTEGER, "
                                   "_name VARCHAR(255), "
                                   "_category VARCHAR(255), "
                                   "_icon VARCHAR(255), "
                                   "_theme VARCHAR(255), "
                                   "_created VARCHAR(14), "
                                   "_modified VARCHAR(14))"),
                    QStringLiteral("DbEvents::CreateTable()")))
        return false;
    if (!CreateWith(QStringLiteral("CREATE TABLE EventDates ("
                                   "_id INTEGER CONSTRAINT MyFieldConstraint PRIMARY KEY "
                                   "AUTOINCREMENT, "
                                   "_eventid INTEGER, "
                                   "_data VARCHAR(255), "
                                   "_extra VARCHAR(255), "
                                   "_type INTEGER, "
                                   "_startDate VARCHAR(255), "
                                   "_endDate VARCHAR(255) )"),
                    QStringLiteral("DbEvents::CreateTable() 3")))
        return false;
    if (Seeder())
        Seeder()();
    return transaction.commit();
}

namespace {

// `reading` is called once the first row is asked for: inside a transaction, the file cannot
// change from then on until it ends. False when a query failed; what was read is kept.
bool ReadEvents(SqlConnection &connection, QList<EventRecord> &list,
                const std::function<void()> &reading = {})
{
    // Ordered by id, which is the order the engine keeps the rows in; said outright so that the
    // order the queries on the list depend on never rests on the engine's choice of plan.
    const qsizetype first = list.size();
    std::vector<int> ids;
    {
        SqlStatement rows =
            connection.query(QStringLiteral("SELECT * FROM Events ORDER BY Events.[_id]"));
        bool more = rows.next();
        if (reading)
            reading();
        for (; more; more = rows.next()) {
            list.append(DbSetEvents::Read(rows));
            ids.push_back(list.constLast().id);
        }
        if (!rows.isValid() || rows.error().isError())
            return false;
    }
    if (ids.empty())
        return true;
    // One pass over all rules rather than one query per event: EventDates has no index on
    // _eventid, so a query per event would read the whole table once for every event. Each
    // event still gets its rules in the order of their ids; rules of no event are left out.
    // Rules are mostly stored right after their event, so the event of the last rule is tried
    // before a search of the ids, which are in order.
    qsizetype last = 0;
    SqlStatement rows =
        connection.query(QStringLiteral("SELECT * FROM EventDates ORDER BY EventDates.[_id]"));
    while (rows.next()) {
        EventDateRecord rule = DbSetEventDates::Read(rows);
        if (ids[size_t(last)] != rule.eventId) {
            const auto found = std::lower_bound(ids.begin(), ids.end(), rule.eventId);
            if (found == ids.end() || *found != rule.eventId)
                continue;
            last = found - ids.begin();
        }
        list[first + last].dates.append(std::move(rule));
    }
    return rows.isValid() && !rows.error().isError();
}

} // namespace

void DbEvents::LoadAll(QList<EventRecord> &list) const
{
    if (IsOpen())
        ReadEvents(Connection(), list);
}

bool DbEvents::ReadAll(const QString &path, QList<EventRecord> &list, DbFileState *state)
{
    list.clear();
    SqlConnection connection;
    if (!connection.open(path, SqlConnection::OpenMode::Companion))
        return false;
    // One read transaction for both tables: a commit between them cannot mix two states, and
    // the file's state is taken while no commit can change it.
    const bool together = connection.execute(QStringLiteral("BEGIN"));
    DbFileState read;
    const bool whole = ReadEvents(connection, list, [&] {
        if (together && state)
            read = DbFileState::Of(path);
    });
    if (together)
        connection.execute(QStringLiteral("COMMIT"));
    // Only a whole read stands for the state it was read in.
    if (state)
        *state = whole ? read : DbFileState();
    return true;
}

bool DbEvents::Save(EventRecord &event)
{
    if (!IsOpen())
        return false;
    SqlTransaction transaction(Connection());
    if (!transaction.isActive())
        return false;

    const QString stamp = TimeStamp::Now();
    int eventId = event.id;
    if (eventId == -1) {
        qint64 newId = -1;
        if (!DbSetEvents::Insert(event, stamp, newId)) {
            LogFailure(QStringLiteral("DbEvents::Save()"));
            return false;
        }
        eventId = static_cast<int>(newId);
    } else if (!DbSetEvents::Update(event, stamp)) {
        LogFailure(QStringLiteral("DbEvents::Save()"));
        return false;
    }

    // The ids are handed to the record only once everything is committed, so a failed save
    // leaves it as it was and a second attempt writes it afresh.
    QList<int> ruleIds;
    for (const EventDateRecord &rule : event.dates) {
        qint64 ruleId = rule.id;
        const bool ok = rule.id == -1 ? DbSetEventDates::Insert(rule, eventId, ruleId)
                                      : DbSetEventDates::Update(rule, eventId);
        if (!ok) {
            LogFailure(QStringLiteral("DbEvents::Save() 2"));
            return false;
        }
        ruleIds.append(static_cast<int>(ruleId));
    }
    if (!transaction.commit())
        return false;

    event.id = eventId;
    for (qsizetype i = 0; i < event.dates.size(); ++i) {
        event.dates[i].id = ruleIds.at(i);
        event.dates[i].eventId = eventId;
    }
    return true;
}

bool DbEvents::DeleteDates(const std::set<int> &idSet)
{
    if (idSet.empty())
        return true;
    if (!IsOpen())
        return false;
    SqlTransaction transaction(Connection());
    if (!transaction.isActive() ||
        !DeleteWhereIn(QStringLiteral("EventDates"), QStringLiteral("_id"), idSet)) {
        LogFailure(QStringLiteral("DbEvents::DeleteDates()"));
        return false;
    }
    return transaction.commit();
}

bool DbEvents::DeleteEvents(const std::set<int> &idSet)
{
    if (idSet.empty())
        return true;
    if (!IsOpen())
        return false;
    SqlTransaction transaction(Connection());
    if (!transaction.isActive() ||
        !DeleteWhereIn(QStringLiteral("Events"), QStringLiteral("_id"), idSet) ||
        !DeleteWhereIn(QStringLiteral("EventDates"), QStringLiteral("_eventid"), idSet)) {
        LogFailure(QStringLiteral("DbEvents::DeleteEvents()"));
        return false;
    }
    return transaction.commit();
}
