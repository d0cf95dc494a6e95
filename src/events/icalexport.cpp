/*
 * Turns the program's events, to-do list and day notes into one iCalendar document built with
 * libical. Document owns the VCALENDAR through a unique_ptr, adds one VEVENT per enabled event's
 * date rule through AddRule, then the VTODOs and VJOURNALs, and prints the whole tree once.
 * AddRule uses RecurrenceRule's RRULE when one describes the rule exactly; otherwise it lists each
 * day up to the range end as an RDATE. X-TOVALO properties hold the stored values that standard
 * properties cannot, in slash-joined forms such as StoredRule and StoredReminder, which
 * ReadStoredReminder parses back. Every component gets the same DTSTAMP.
 */
#include "events/icalexport.h"

#include <libical/ical.h>

#include <cstdlib>
#include <memory>

#include <QCryptographicHash>
#include <QRegularExpression>
#include <QStringList>

#include "events/eventdatecode.h"
#include "events/eventrules.h"

namespace {

// Lets the unique_ptr free the calendar tree; the child components added to it are freed along
// with it.
struct ComponentFree
{
    void operator()(icalcomponent *component) const { icalcomponent_free(component); }
};
using Component = std::unique_ptr<icalcomponent, ComponentFree>;

// Indexed by weekday number with Sunday as 0, the order that code.weekday() and CalDate::Weekday()
// index it by.
const char *const WeekdayCodes[] = {"SU", "MO", "TU", "WE", "TH", "FR", "SA"};

icaltimetype DateValue(const CalDate &date)
{
    // Starts from libical's null date, so only the date fields are set and DTSTART and RDATE come
    // out as all-day values.
    icaltimetype value = icaltime_null_date();
    value.year = date.year;
    value.month = date.month;
    value.day = date.day;
    return value;
}

QString DateText(const CalDate &date)
{
    // Zero-padded basic form, such as 20240305, as UNTIL takes it for a date value.
    return QString::asprintf("%04d%02d%02d", date.year, date.month, date.day);
}

QString MonthList(const EventDateCode &code)
{
    // When all twelve low bits are set, BYMONTH is left out and the rule runs in every month.
    // Otherwise each selected month is listed; for example, months 1 and 7 give ";BYMONTH=1,7".
    if ((code.monthMask() & 4095) == 4095)
        return {};
    QStringList months;
    for (int month = 1; month <= 12; ++month) {
        if (code.monthSelected(month))
            months.append(QString::number(month));
    }
    return QStringLiteral(";BYMONTH=") + months.join(u',');
}

QString MonthDay(int day)
{
    // 99 is written as -1, which iCalendar reads as the last day of the month.
    return day == 99 ? QStringLiteral("-1") : QString::number(day);
}

QString OrdinalWeekday(const EventDateCode &code)
{
    // An ordinal of 0 becomes -1, which iCalendar reads as the last such weekday. For example,
    // ordinal 2 with weekday 1 gives "2MO", and ordinal 0 with weekday 5 gives "-1FR".
    return QString::number(code.ordinal() == 0 ? -1 : code.ordinal()) +
           QLatin1String(WeekdayCodes[code.weekday()]);
}

bool RealMonthDay(int day)
{
    // Day numbers 1 to 31, plus 99 for the month's last day; any other day has no BYMONTHDAY form.
    return (day >= 1 && day <= 31) || day == 99;
}

// The ;UNTIL= part, empty for a rule without an end, or false when the end is no real day.
bool UntilPart(const EventDateCode &code, QString &until)
{
    // A yearly rule ends on 31 December of its end year, so an end year of 2030 gives
    // ";UNTIL=20301231". Other frequencies use their own end date.
    CalDate end;
    if (code.frequency() == Frequency::Yearly) {
        if (!code.hasEndYear())
            return true;
        end = CalDate{31, 12, code.endYear()};
    } else {
        if (!code.hasEndDate())
            return true;
        end = code.endDate();
    }
    // An end that is no real calendar day makes RecurrenceRule give up on the RRULE, so the rule
    // falls back to RDATEs.
    if (!end.IsValid())
        return false;
    until = QStringLiteral(";UNTIL=") + DateText(end);
    return true;
}

void Add(icalcomponent *component, icalproperty *property)
{
    icalcomponent_add_property(component, property);
}

icalproperty *XProperty(const char *name, const QString &value)
{
    // The value is set first and the X- name second; the caller hands the property to a component,
    // which then owns it.
    icalproperty *property = icalproperty_new_x(value.toUtf8().constData());
    icalproperty_set_x_name(property, name);
    return property;
}

// kind/code/extra/start/end as stored; "/" needs no escaping in a property value.
QString StoredRule(const EventDateRecord &rule)
{
    // Fields are joined in a fixed order: kind, code, extra, start date, end date.
    return QStringList{QString::number(rule.kind), rule.code, rule.extra, rule.startDate,
                       rule.endDate}
        .join(u'/');
}

QString Lines(const QString &text)
{
    // Converts both CRLF and lone CR to LF before libical writes the text, so no bare CR reaches
    // the output.
    QString lines = text;
    return lines.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
}

QString HashedUid(const QString &kind, const QString &held)
{
    // The SHA-1 hex digest of the content, so the same content always gives the same UID.
    return QStringLiteral("tovalo-") + kind + u'-' +
           QString::fromLatin1(
               QCryptographicHash::hash(held.toUtf8(), QCryptographicHash::Sha1).toHex()) +
           QStringLiteral("@tovalo");
}

// Stored events and rules have their ids. The catalogue's events before the first start have
// none, so theirs are made from what they hold, and stay the same from one export to the next.
QString Uid(const EventRecord &event, const EventDateRecord &rule, qsizetype index)
{
    // A UID is taken from the ids only when both the event and the rule are stored.
    if (event.id >= 0 && rule.id >= 0)
        return QStringLiteral("tovalo-event-%1-rule-%2@tovalo").arg(event.id).arg(rule.id);
    // The rule's position is part of the hash, so two identical rules of one event still get
    // different UIDs.
    return HashedUid(QStringLiteral("event"),
                     event.name + u'\n' + StoredRule(rule) + u'\n' + QString::number(index));
}

// The alert `nDays` before the event's day at its time: the trigger from the start of the day.
void AddAlarm(icalcomponent *vevent, const EventRecord &event, const ReminderRecord &reminder)
{
    // The alarm is made here and handed to the VEVENT at the end, which then owns it.
    icalcomponent *valarm = icalcomponent_new(ICAL_VALARM_COMPONENT);
    Add(valarm, icalproperty_new_action(ICAL_ACTION_DISPLAY));
    icaltriggertype trigger{};
    trigger.time = icaltime_null_time();
    // The offset is from midnight of the event's day. For example, nDays 2 with 09:30 gives
    // -172800 + 34200 = -138600 seconds, which is two days before the event at 09:30.
    trigger.duration = icaldurationtype_from_int(-reminder.nDays * 86400 +
                                                 (reminder.hour * 60 + reminder.minute) * 60);
    Add(valarm, icalproperty_new_trigger(trigger));
    // A displayed alarm must have a text; an empty one shows the event's name.
    const QString text = reminder.text.isEmpty() ? event.name : reminder.text;
    Add(valarm, icalproperty_new_description(Lines(text).toUtf8().constData()));
    // StoredReminder writes only a 0 or 1 for the text; the text itself is carried in DESCRIPTION.
    Add(valarm, XProperty("X-TOVALO-REMINDER", IcalExport::StoredReminder(reminder)));
    if (!reminder.soundFile.isEmpty())
        Add(valarm, XProperty("X-TOVALO-SOUND", reminder.soundFile));
    if (!reminder.program.isEmpty())
        Add(valarm, XProperty("X-TOVALO-PROGRAM", reminder.program));
    icalcomponent_add_component(vevent, valarm);
}

void AddRule(icalcomponent *calendar, const EventRecord &event, qsizetype index,
             const IcalExport::Range &range, const icaltimetype &stamp,
             const QList<ReminderRecord> &reminders)
{
    // The first day is searched from range.from. A rule with no day on or after it, or whose first
    // day is after range.to, gives no VEVENT at all.
    const EventDateRecord &rule = event.dates.at(index);
    CalDate first;
    if (!EventRules::NextRuleOccurrence(rule, range.from, first) || range.to < first)
        return;
    icalcomponent *vevent = icalcomponent_new(ICAL_VEVENT_COMPONENT);
    const QString uid = Uid(event, rule, index);
    Add(vevent, icalproperty_new_uid(uid.toUtf8().constData()));
    Add(vevent, icalproperty_new_dtstamp(stamp));
    Add(vevent, icalproperty_new_dtstart(DateValue(first)));
    Add(vevent, icalproperty_new_summary(event.name.toUtf8().constData()));
    if (!event.category.isEmpty())
        Add(vevent, icalproperty_new_categories(event.category.toUtf8().constData()));
    // A day mark, not a busy time.
    Add(vevent, icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));

    // An empty result means no RRULE says the rule exactly, so the days are listed instead.
    const QString rrule = IcalExport::RecurrenceRule(rule);
    if (!rrule.isEmpty()) {
        const icalrecurrencetype recurrence =
            icalrecurrencetype_from_string(rrule.toLatin1().constData());
        Add(vevent, icalproperty_new_rrule(recurrence));
    } else {
        // Starts the day after first, because DTSTART already covers the first day. The days are
        // listed only up to range.to, so this VEVENT ends at the range while an RRULE one runs on
        // past it.
        for (CalDate day = first.NextDay(); day <= range.to; day = day.NextDay()) {
            if (!EventRules::RuleOccursOn(rule, day))
                continue;
            icaldatetimeperiodtype rdate{};
            rdate.time = DateValue(day);
            rdate.period = icalperiodtype_null_period();
            icalproperty *property = icalproperty_new_rdate(rdate);
            // VALUE=DATE marks each RDATE as a plain date, matching the all-day DTSTART.
            icalproperty_add_parameter(property, icalparameter_new_value(ICAL_VALUE_DATE));
            Add(vevent, property);
        }
    }
    Add(vevent, XProperty("X-TOVALO-RULE", StoredRule(rule)));
    if (!event.icon.isEmpty())
        Add(vevent, XProperty("X-TOVALO-ICON", event.icon));
    if (!event.theme.isEmpty())
        Add(vevent, XProperty("X-TOVALO-THEME", event.theme));
    // Each matching reminder becomes a VALARM on every VEVENT of the event. Requiring event.id >=
    // 0 keeps reminders with an eventId of -1 off the catalogue's unsaved events.
    for (const ReminderRecord &reminder : reminders) {
        if (reminder.eventId == event.id && event.id >= 0)
            AddAlarm(vevent, event, reminder);
    }
    icalcomponent_add_component(calendar, vevent);
}

void AddTodo(icalcomponent *calendar, const TodoItem &item, int position, const icaltimetype &stamp)
{
    icalcomponent *vtodo = icalcomponent_new(ICAL_VTODO_COMPONENT);
    // Stored items use their id. An item without one gets a hash of its text and its position in
    // the list.
    const QString uid = item.id >= 0 ? QStringLiteral("tovalo-todo-%1@tovalo").arg(item.id)
                                     : HashedUid(QStringLiteral("todo"),
                                                 item.desc + u'\n' + QString::number(position));
    Add(vtodo, icalproperty_new_uid(uid.toUtf8().constData()));
    Add(vtodo, icalproperty_new_dtstamp(stamp));
    Add(vtodo, icalproperty_new_summary(Lines(item.desc).toUtf8().constData()));
    if (!item.notes.isEmpty())
        Add(vtodo, icalproperty_new_description(Lines(item.notes).toUtf8().constData()));
    // The typed completion is read as a number and clamped to 0–100. The status follows from it:
    // 100 is completed, 1–99 is in process, and 0 is needs action.
    const int percent = qBound(0, EventDateCode::ReadInt(item.completion), 100);
    Add(vtodo, icalproperty_new_percentcomplete(percent));
    Add(vtodo, icalproperty_new_status(percent == 100 ? ICAL_STATUS_COMPLETED
                                       : percent > 0  ? ICAL_STATUS_INPROCESS
                                                      : ICAL_STATUS_NEEDSACTION));
    // The item's place in the list, counted from 0.
    Add(vtodo, XProperty("X-TOVALO-ORDER", QString::number(position)));
    // A completion typed as something else than a percentage is kept as typed.
    if (item.completion != QStringLiteral("%1%").arg(percent))
        Add(vtodo, XProperty("X-TOVALO-COMPLETION", item.completion));
    // An item whose completion text is exactly the clamped number followed by "%" carries nothing
    // beyond PERCENT-COMPLETE.
    icalcomponent_add_component(calendar, vtodo);
}

void AddNote(icalcomponent *calendar, const NoteRecord &note, const icaltimetype &stamp)
{
    CalDate day;
    // A note is skipped when its text is empty, its key is not a date key, or its date is not a
    // real day.
    if (note.text.isEmpty() || !day.FromDateKey(note.key) || !day.IsValid())
        return;
    icalcomponent *vjournal = icalcomponent_new(ICAL_VJOURNAL_COMPONENT);
    // The UID comes from the date key, so there is one note per day and the UID stays the same
    // from one export to the next.
    const QString uid = QStringLiteral("tovalo-note-%1@tovalo").arg(day.ToDateKey());
    Add(vjournal, icalproperty_new_uid(uid.toUtf8().constData()));
    Add(vjournal, icalproperty_new_dtstamp(stamp));
    Add(vjournal, icalproperty_new_dtstart(DateValue(day)));
    Add(vjournal, icalproperty_new_description(Lines(note.text).toUtf8().constData()));
    icalcomponent_add_component(calendar, vjournal);
}

} // namespace

QString IcalExport::StoredReminder(const ReminderRecord &reminder)
{
    // Eleven numbers in a fixed order, each written as an int.
    QStringList fields;
    for (const int value :
         {reminder.enabled, reminder.recur, int(reminder.month), int(reminder.day),
          int(reminder.year), int(reminder.weekdays), int(reminder.hour), int(reminder.minute),
          int(reminder.priority), reminder.flags, reminder.nDays})
        fields.append(QString::number(value));
    fields.append(reminder.dateEnd);
    // The last field is 1 when the reminder has a text and 0 when it is empty, giving 13 fields in
    // all.
    fields.append(reminder.text.isEmpty() ? QStringLiteral("0") : QStringLiteral("1"));
    return fields.join(u'/');
}

bool IcalExport::ReadStoredReminder(const QString &text, ReminderRecord &reminder, bool &hasText)
{
    const QStringList fields = text.split(u'/');
    // Only exactly 13 slash-separated fields are accepted. A text that itself contains a "/"
    // therefore gives a different field count and is rejected.
    if (fields.size() != 13)
        return false;
    // The first eleven fields must all parse as integers; one bad field rejects the whole text
    // without changing `reminder`.
    int values[11] = {};
    for (int i = 0; i < 11; ++i) {
        bool number = false;
        values[i] = fields.at(i).toInt(&number);
        if (!number)
            return false;
    }
    // Each as its column holds it, so a hand-edited value cannot wrap around.
    if (values[2] < 0 || values[2] > 12 || values[3] < 0 || values[3] > 31 || values[4] < 0 ||
        values[4] > 9999 || values[5] < 0 || values[5] > 127 || values[6] < 0 || values[6] > 23 ||
        values[7] < 0 || values[7] > 59 || values[8] < 0 || values[8] > 255)
        return false;
    // The end date is zero to eight digits, so it may be empty.
    static const QRegularExpression dateKey(QStringLiteral("^[0-9]{0,8}$"));
    if (!dateKey.match(fields.at(11)).hasMatch() ||
        (fields.at(12) != u"0" && fields.at(12) != u"1"))
        return false;
    // Fields are assigned only after every check has passed, so a rejected text leaves `reminder`
    // as it was.
    reminder.enabled = values[0];
    reminder.recur = values[1];
    reminder.month = quint8(values[2]);
    reminder.day = quint8(values[3]);
    reminder.year = quint16(values[4]);
    reminder.weekdays = quint8(values[5]);
    reminder.hour = quint8(values[6]);
    reminder.minute = quint8(values[7]);
    reminder.priority = quint8(values[8]);
    reminder.flags = values[9];
    reminder.nDays = values[10];
    reminder.dateEnd = fields.at(11);
    hasText = fields.at(12) == u"1";
    return true;
}

QString IcalExport::RecurrenceRule(const EventDateRecord &rule)
{
    // Only daily, weekly and yearly rules carry an INTERVAL. Monthly rules choose their months
    // through the mask instead.
    const EventDateCode code(rule);
    const bool counted = code.frequency() == Frequency::Daily ||
                         code.frequency() == Frequency::Weekly ||
                         code.frequency() == Frequency::Yearly;
    // A count above 1 without its start runs here as every 1, which no INTERVAL says.
    if (counted && code.everyN() != code.effectiveEveryN())
        return {};
    // INTERVAL is added only for a count above 1, because iCalendar's default interval is already
    // 1.
    const QString interval = counted && code.everyN() > 1
                                 ? QStringLiteral(";INTERVAL=%1").arg(code.everyN())
                                 : QString();
    QString until;
    if (!UntilPart(code, until))
        return {};
    switch (code.frequency()) {
    case Frequency::Daily:
        return QStringLiteral("FREQ=DAILY") + interval + until;
    case Frequency::Weekly: {
        QStringList days;
        // Goes Monday through Sunday, since 7 % 7 is 0, so Sunday is listed last. A mask with no
        // days selected has no RRULE.
        for (int weekday = 1; weekday <= 7; ++weekday) {
            if (code.weekdaySelected(weekday % 7))
                days.append(QLatin1String(WeekdayCodes[weekday % 7]));
        }
        if (days.isEmpty())
            return {};
        // Every N weeks counts seven-day blocks from the start date, so the week starts on
        // the start's weekday.
        const QString weekStart =
            code.everyN() > 1
                ? QStringLiteral(";WKST=") + QLatin1String(WeekdayCodes[code.startDate().Weekday()])
                : QString();
        return QStringLiteral("FREQ=WEEKLY") + interval + QStringLiteral(";BYDAY=") +
               days.join(u',') + weekStart + until;
    }
    case Frequency::Monthly:
        // A monthly rule with no month selected has no RRULE.
        if ((code.monthMask() & 4095) == 0)
            return {};
        if (code.kind() == KindDateCode && RealMonthDay(code.day()))
            return QStringLiteral("FREQ=MONTHLY;BYMONTHDAY=") + MonthDay(code.day()) +
                   MonthList(code) + until;
        // A weekday rule qualifies only without a fixed year, with an ordinal up to 5 or 0 for
        // last, and a weekday from 0 to 6. Any other form returns empty.
        if (code.kind() == KindWeekdayCode && code.year() == 0 && code.ordinal() <= 5 &&
            code.weekday() <= 6)
            return QStringLiteral("FREQ=MONTHLY;BYDAY=") + OrdinalWeekday(code) + MonthList(code) +
                   until;
        return {};
    case Frequency::Yearly:
        // A yearly rule needs a month from 1 to 12 for BYMONTH. For example, day 25 of month 12
        // every year gives "FREQ=YEARLY;BYMONTH=12;BYMONTHDAY=25".
        if (code.month() < 1 || code.month() > 12)
            return {};
        if (code.kind() == KindDateCode && RealMonthDay(code.day()))
            return QStringLiteral("FREQ=YEARLY") + interval +
                   QStringLiteral(";BYMONTH=%1;BYMONTHDAY=").arg(code.month()) +
                   MonthDay(code.day()) + until;
        if (code.kind() == KindWeekdayCode && code.year() == 0 && code.ordinal() <= 5 &&
            code.weekday() <= 6)
            return QStringLiteral("FREQ=YEARLY") + interval +
                   QStringLiteral(";BYMONTH=%1;BYDAY=").arg(code.month()) + OrdinalWeekday(code) +
                   until;
        return {};
    // One-off dates and Easter offsets have no RRULE form, so they become a DTSTART, plus RDATEs
    // for any further days in the range.
    case Frequency::Once:
    case Frequency::Easter:
        return {};
    }
    // Reached only for a frequency value outside the cases above.
    return {};
}

QByteArray IcalExport::Document(const Contents &contents, const Range &range,
                                const QDateTime &stamp)
{
    const Component calendar(icalcomponent_new(ICAL_VCALENDAR_COMPONENT));
    // VERSION and PRODID are the two properties an iCalendar object requires.
    icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
    icalcomponent_add_property(calendar.get(),
                               icalproperty_new_prodid("-//Tovalo//Tovalo Calendar//EN"));
    // The export time is converted once to UTC and shared as every component's DTSTAMP.
    const icaltimetype when =
        icaltime_from_timet_with_zone(stamp.toSecsSinceEpoch(), 0, icaltimezone_get_utc_timezone());
    for (const EventRecord &event : contents.events) {
        // Disabled events are left out entirely, together with their reminders.
        if (!event.enabled)
            continue;
        for (qsizetype index = 0; index < event.dates.size(); ++index)
            AddRule(calendar.get(), event, index, range, when, contents.reminders);
    }
    // Counts from 0 in the list's order, giving both X-TOVALO-ORDER and the hashed UID of items
    // without an id.
    int position = 0;
    for (const TodoItem &item : contents.todos)
        AddTodo(calendar.get(), item, position++, when);
    for (const auto &[key, note] : contents.notes)
        AddNote(calendar.get(), note, when);
    // libical returns a newly allocated string that the caller must free; it is copied into the
    // QByteArray before being freed.
    char *text = icalcomponent_as_ical_string_r(calendar.get());
    const QByteArray document(text);
    std::free(text);
    return document;
}
