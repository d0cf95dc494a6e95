/*
 * Keeps the recent weather locations in the application settings as strings of two quoted tokens.
 * Add writes an entry made by Format through AppSettings::AddToList. List reads the stored strings
 * back through Parse and drops any without an identifier. Both go through the same Section and
 * ListName, so they work on one stored list.
 */
#include "weather/recentlocations.h"

#include "app/appsettings.h"

namespace {

// The token starting at or after pos; pos moves past it.
QString NextToken(const QString &text, qsizetype &pos)
{
    while (pos < text.size() && text.at(pos).isSpace())
        ++pos;
    if (pos >= text.size())
        return {};
    // A quoted token runs to the next quote; without a closing quote it takes the rest of the text
    // and pos ends one past the end, which the next call reads as end of text.
    if (text.at(pos) == u'"') {
        const qsizetype start = pos + 1;
        qsizetype end = text.indexOf(u'"', start);
        if (end < 0)
            end = text.size();
        pos = end + 1;
        return text.mid(start, end - start);
    }
    // An unquoted token stops at the first white space, so an unquoted name written by hand keeps
    // only its first word.
    const qsizetype start = pos;
    while (pos < text.size() && !text.at(pos).isSpace())
        ++pos;
    return text.mid(start, pos - start);
}

} // namespace

QString RecentLocations::Section()
{
    return QStringLiteral("Weather");
}

QString RecentLocations::ListName()
{
    return QStringLiteral("Location");
}

QList<RecentLocations::Entry> RecentLocations::List()
{
    QList<Entry> entries;
    for (const QString &text : AppSettings::instance().GetList(Section(), ListName())) {
        Entry entry;
        if (Parse(text, entry))
            entries.append(entry);
    }
    return entries;
}

void RecentLocations::Add(const QString &id, const QString &name)
{
    // An empty id is not stored because Parse would reject it when the list is read back.
    if (id.isEmpty())
        return;
    AppSettings::instance().AddToList(Section(), ListName(), Format(id, name), false);
}

QString RecentLocations::Format(const QString &id, const QString &name)
{
    // For example, id "97630" and name "Lakeview" give "\"97630\" \"Lakeview\"".
    return u'"' + id + QStringLiteral("\" \"") + name + u'"';
}

bool RecentLocations::Parse(const QString &entry, Entry &parsed)
{
    qsizetype pos = 0;
    // Trimming turns "\" 97630 \"" into "97630"; an entry holding only an id gets an empty name
    // but is still kept.
    parsed.id = NextToken(entry, pos).trimmed();
    parsed.name = NextToken(entry, pos).trimmed();
    return !parsed.id.isEmpty();
}
