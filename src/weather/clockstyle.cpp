/*
 * Reads a ClockStyle out of a Qt time format, with a process-wide override under a mutex that lets
 * tests fix what system() answers.
 */
#include "weather/clockstyle.h"

#include <mutex>

#include <QLocale>

namespace {

std::mutex overrideMutex;
std::optional<ClockStyle> overrideStyle;

} // namespace

ClockStyle ClockStyle::fromTimeFormat(const QString &format)
{
    ClockStyle style;
    bool quoted = false;
    bool hourSeen = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        // Letters between single quotes are literal text, so they decide nothing.
        if (c == u'\'') {
            quoted = !quoted;
            continue;
        }
        if (quoted)
            continue;
        if (c == u'a' || c == u'A')
            style.twelveHour = true;
        // Only the first hour letter decides: "h:mm AP" gives twelveHour with no leading zero, and
        // "HH:mm" a 24-hour clock with one.
        if (!hourSeen && (c == u'h' || c == u'H')) {
            hourSeen = true;
            style.leadingZero = i + 1 < format.size() && format.at(i + 1) == c;
        }
    }
    return style;
}

ClockStyle ClockStyle::system()
{
    {
        // The lock is released before the locale is queried.
        std::lock_guard lock(overrideMutex);
        if (overrideStyle)
            return *overrideStyle;
    }
    return fromTimeFormat(QLocale::system().timeFormat(QLocale::ShortFormat));
}

void ClockStyle::setOverrideForTests(std::optional<ClockStyle> style)
{
    std::lock_guard lock(overrideMutex);
    overrideStyle = style;
}
