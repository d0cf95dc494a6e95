/*
 * Turns dates and times into text with fixed English month and weekday names, a small %-code
 * formatter, and a clock style read from a Qt time format. ClockStyle::System() passes the
 * locale's short time format to FromTimeFormat(), and TimeOfDayText() applies that style to an
 * hour and minute. FormatDateTime() walks its format once, using the name helpers and the locale's
 * long date.
 */
#include "events/datetimetext.h"

#include <QDate>
#include <QLocale>

namespace {

const char *const kMonthNames[12] = {"January",   "February", "March",    "April",
                                     "May",       "June",     "July",     "August",
                                     "September", "October",  "November", "December"};
const char *const kShortMonthNames[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char *const kShortWeekdayNames[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

// Zero-padded to width two: 5 gives "05"; a value with three digits stays whole.
QString TwoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

QString LongDate(const CalDateTime &value)
{
    // An impossible day such as 31 April gives an empty string rather than a locale text.
    const QDate date(value.year, value.month, value.day);
    if (!date.isValid())
        return QString();
    return QLocale::system().toString(date, QLocale::LongFormat);
}

} // namespace

DateTimeText::ClockStyle DateTimeText::ClockStyle::FromTimeFormat(const QString &format)
{
    ClockStyle style;
    style.twelveHour = false;
    style.leadingZero = false;
    // Text between single quotes is literal in a Qt format, so letters there, such as the a in
    // 'at', must not count.
    bool quoted = false;
    bool hourSeen = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        if (c == u'\'') {
            quoted = !quoted;
            continue;
        }
        if (quoted)
            continue;
        // Any a or A outside quotes, e.g. the AP in "h:mm AP", marks a 12-hour clock.
        if (c == u'a' || c == u'A')
            style.twelveHour = true;
        // Only the first hour field counts: in "HH:mm" the H is followed by H, so leading zeros;
        // in "h:mm" it is not.
        if (!hourSeen && (c == u'h' || c == u'H')) {
            hourSeen = true;
            style.leadingZero = i + 1 < format.size() && format.at(i + 1) == c;
        }
    }
    return style;
}

DateTimeText::ClockStyle DateTimeText::ClockStyle::System()
{
    return FromTimeFormat(QLocale::system().timeFormat(QLocale::ShortFormat));
}

QString DateTimeText::FormatDateTime(const CalDateTime &value, const QString &format)
{
    QString out;
    out.reserve(format.size() + 16);
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        // Plain characters and a % at the very end are copied as they are.
        if (c != u'%' || i + 1 >= format.size()) {
            out += c;
            continue;
        }
        const QChar code = format.at(i + 1);
        if (code == u'A') {
            // An invalid date leaves the weekday out entirely.
            if (value.Date().IsValid())
                out += CalDate::WeekdayName(value.Date().Weekday());
        } else if (code == u'd') {
            out += TwoDigits(value.day);
        } else if (code == u'B') {
            out += MonthName(value.month);
        } else if (code == u'b') {
            out += ShortMonthName(value.month);
        } else if (code == u'Y') {
            out += QString::number(value.year);
        } else if (code == u'H') {
            out += TwoDigits(value.hour);
        } else if (code == u'M') {
            out += TwoDigits(value.minute);
        } else if (code == u'#' && i + 2 < format.size() && format.at(i + 2) == u'x') {
            out += LongDate(value);
            ++i; // the code is one character longer
        } else {
            // An unknown code keeps the % and does not skip, so the following character is read
            // again as ordinary text or as the start of a code.
            out += c;
            continue;
        }
        // Skips the code letter just handled.
        ++i;
    }
    return out;
}

QString DateTimeText::TimeOfDayText(int hour, int minute, int second, const ClockStyle &style)
{
    int shownHour = hour;
    // Midnight shows as 12 and afternoon hours drop by 12: 0 gives 12 AM, 12 stays 12 PM, 21 gives
    // 9 PM.
    if (style.twelveHour) {
        if (shownHour == 0)
            shownHour = 12;
        else if (shownHour > 12)
            shownHour -= 12;
    }
    QString text = style.leadingZero ? TwoDigits(shownHour) : QString::number(shownHour);
    text += QLatin1Char(':') + TwoDigits(minute);
    if (second >= 0)
        text += QLatin1Char(':') + TwoDigits(second);
    if (style.twelveHour)
        text += hour < 12 ? QStringLiteral(" AM") : QStringLiteral(" PM");
    return text;
}

QString DateTimeText::MonthName(int month)
{
    // Out-of-range months return empty instead of indexing past the table.
    if (month < 1 || month > 12)
        return QString();
    return QString::fromLatin1(kMonthNames[month - 1]);
}

QString DateTimeText::ShortMonthName(int month)
{
    if (month < 1 || month > 12)
        return QString();
    return QString::fromLatin1(kShortMonthNames[month - 1]);
}

QString DateTimeText::ShortWeekdayName(int weekday)
{
    if (weekday < 0 || weekday > 6)
        return QString();
    return QString::fromLatin1(kShortWeekdayNames[weekday]);
}
