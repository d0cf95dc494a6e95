/*
 * Builds the editing steps that need no controls. It picks a default name that IndexOfName reports
 * unused and makes a new enabled event with a single once rule. It builds the delete question and
 * removes rules from an EventWorkingCopy so that every event keeps at least one. Theme paths go
 * through PathRules relative to the themes folder below the program folder.
 */
#include "events/eventediting.h"

#include <QDir>

#include "app/datafolder.h"
#include "app/pathrules.h"
#include "events/eventlist.h"
#include "events/eventworkingcopy.h"

namespace {

const QString BaseName = QStringLiteral("New Event");
// Numbers 2 to 100; past them the last one is used again rather than searching on.
constexpr int NameTries = 99;

} // namespace

QString EventEditing::NewEventName(const EventList &events)
{
    if (events.IndexOfName(BaseName) < 0)
        return BaseName;
    QString name;
    // For example, with "New Event" and "New Event 2" taken, the loop stops at "New Event 3". With
    // NameTries at 99 it tries 2 to 100.
    for (int n = 2; n < 2 + NameTries; ++n) {
        name = BaseName + QStringLiteral(" %1").arg(n);
        if (events.IndexOfName(name) < 0)
            break;
    }
    return name;
}

EventDateRecord EventEditing::OnceRule(const CalDate &day)
{
    EventDateRecord rule;
    rule.kind = 0;
    // Kind 0 with a zero-padded code of month, day and four-digit year: day 5, month 3, year 7
    // gives "03050007", eight characters as in events files.
    rule.code = QString::asprintf("%02d%02d%04d", day.month, day.day, day.year);
    return rule;
}

EventRecord EventEditing::NewEvent(const QString &name, const CalDate &day)
{
    EventRecord event;
    event.enabled = 1;
    event.name = name;
    event.dates.append(OnceRule(day));
    return event;
}

QString EventEditing::DeleteQuestion(const QStringList &names)
{
    QString text = QStringLiteral("Are you sure you want to delete the following event(s)?\n\n");
    text += names.mid(0, MaxListedNames).join(u'\n');
    if (names.size() > MaxListedNames)
        text += QStringLiteral("\n...");
    return text;
}

void EventEditing::RemoveRules(EventWorkingCopy &copy, int eventIndex,
                               const QList<int> &ruleIndexes, const CalDate &today)
{
    // An index outside the working copy's list leaves the copy untouched.
    if (!copy.events().IsValidIndex(eventIndex))
        return;
    copy.RemoveDates(eventIndex, ruleIndexes);
    // Read back after RemoveDates so the check sees only the remaining rules. Put is called only
    // when a once rule on today had to be added.
    EventRecord event = copy.events().At(eventIndex);
    if (!event.dates.isEmpty())
        return;
    event.dates.append(OnceRule(today));
    copy.Put(eventIndex, std::move(event));
}

QString EventEditing::ThemesFolder()
{
    return QDir(DataFolder::ProgramFolder()).filePath(QStringLiteral("Themes"));
}

QString EventEditing::StoredThemeName(const QString &path)
{
    return PathRules::RelativePath(ThemesFolder(), QDir::cleanPath(path));
}
