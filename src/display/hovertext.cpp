/*
 * Builds the mark-up text that the hover box shows for each part of a day cell. Build picks the
 * builder by CellPart and sets the wrap flag, which is off only for the day number. Each builder
 * joins bold black headings, lines separated by CR LF, and theme colour codes with data read
 * through the Context. Reminder lists stop at MaxReminders lines, and only the day-number text
 * marks a longer list with "...".
 */
#include "hovertext.h"

#include <QStringList>

#include "display/calendardata.h"
#include "display/colourslots.h"
#include "display/markuptext.h"
#include "display/moonphase.h"
#include "display/moontable.h"
#include "display/themedata.h"
#include "events/datetimetext.h"

namespace {

// Every appended line starts with Break, so a block can follow a heading without a separator of
// its own.
const QString Break = QStringLiteral("\r\n");

QString ReminderBlock(const QStringList &lines, const ThemeData &theme, bool ellipsis)
{
    // The colour code is placed at the start of each reminder line, not once for the block.
    const QString colour =
        MarkupText::ColourCode(theme.SlotColour(ColourSlot::HoverRemindersColor));
    QString text;
    for (qsizetype i = 0; i < lines.size() && i < HoverText::MaxReminders; ++i)
        text += Break + colour + lines.at(i);
    // For example, 20 reminders show 15 lines and then "...".
    if (ellipsis && lines.size() > HoverText::MaxReminders)
        text += Break + QStringLiteral("...");
    return text;
}

} // namespace

QString HoverText::DateText(const CalDate &day)
{
    return QStringLiteral("%1 %2, %3")
        .arg(DateTimeText::MonthName(day.month))
        .arg(day.day)
        .arg(day.year);
}

QString HoverText::DistanceText(const CalDate &day, const CalDate &today)
{
    const int days = CalDate::DaysBetween(day, today);
    switch (days) {
    case 0:
        return QStringLiteral("Today");
    case 1:
        return QStringLiteral("Tomorrow");
    case -1:
        return QStringLiteral("Yesterday");
    default:
        break;
    }
    // A positive count reads as the future: 3 gives "3 days from today" and -3 gives "3 days ago".
    return days > 0 ? QStringLiteral("%1 days from today").arg(days)
                    : QStringLiteral("%1 days ago").arg(-days);
}

QString HoverText::Heading(const QString &text)
{
    return MarkupText::ColourCode(MakeColour(0, 0, 0)) + MarkupText::BoldCode() + text;
}

QString HoverText::Build(CellPart part, const CalDate &day, const Context &context, bool &wrap)
{
    wrap = part != CellPart::DayNumber;
    switch (part) {
    case CellPart::DayNumber:
        return DayNumberText(day, context);
    case CellPart::NoteText:
        return NoteText(day, context);
    case CellPart::EventsStrip:
        return EventsText(day, context);
    case CellPart::Forecast:
        return ForecastText(day, context);
    case CellPart::Moon:
        return MoonText(day, context);
    // None has no text, and neither does any value not listed.
    case CellPart::None:
        break;
    }
    return {};
}

QString HoverText::DayNumberText(const CalDate &day, const Context &context)
{
    QString text = Heading(DateText(day)) + Break + DistanceText(day, context.today) + Break +
                   QStringLiteral("Day of Year: %1").arg(day.ToQDate().dayOfYear());
    const QStringList reminders = context.data.ReminderLines(day);
    // Reminders follow after a blank line, under their own heading.
    if (!reminders.isEmpty())
        text += Break + Break + Heading(QStringLiteral("Reminders")) +
                ReminderBlock(reminders, context.theme, true);
    return text;
}

QString HoverText::NoteText(const CalDate &day, const Context &context)
{
    const QString note = context.data.Note(day);
    // When reminders are hidden, they are not looked up at all.
    const QStringList reminders =
        context.showReminders ? context.data.ReminderLines(day) : QStringList();
    QString text;
    if (!note.isEmpty())
        text = Heading(QStringLiteral("Notes for ") + DateText(day)) + Break + note;
    // With no reminders, this is the note text alone, which is empty when there is no note either.
    if (reminders.isEmpty())
        return text;
    // The reminders heading carries the date only when no note heading already does.
    if (!text.isEmpty())
        text += Break + Break + Heading(QStringLiteral("Reminders"));
    else
        text = Heading(QStringLiteral("Reminders for ") + DateText(day));
    return text + ReminderBlock(reminders, context.theme, false);
}

QString HoverText::EventsText(const CalDate &day, const Context &context)
{
    QString text = Heading(QStringLiteral("Events for ") + DateText(day));
    const QString colour =
        MarkupText::ColourCode(context.theme.SlotColour(ColourSlot::HoverEventsColor));
    for (const DayEvent &event : context.data.Events(day)) {
        // Every event line gets the icon margin, whether or not the event has an icon.
        text += Break + colour + MarkupText::IconMarginCode();
        if (!event.icon.isEmpty())
            text += MarkupText::EventIconCode(event.icon);
        text += event.name;
        // The years appear only when positive, for example " (25 years)".
        if (event.years > 0)
            text += QStringLiteral(" (%1 years)").arg(event.years);
    }
    return text;
}

QString HoverText::ForecastText(const CalDate &day, const Context &context)
{
    DayForecast forecast;
    // A day without forecast data gives an empty text.
    if (!context.data.Forecast(day, forecast))
        return {};
    QString text = Heading(QStringLiteral("Weather forecast for ") + DateText(day)) + Break +
                   MarkupText::ColourCode(context.theme.SlotColour(ColourSlot::HoverWeatherColor)) +
                   forecast.title + Break;
    if (!forecast.iconPath.isEmpty())
        text += MarkupText::WeatherIconCode(forecast.iconPath);
    text += forecast.text;
    // The extra rows appear in this fixed order, each only when its value is not empty.
    const QList<std::pair<const char *, QString>> rows = {
        {"Precipitation: ", forecast.precipitation},
        {"Wind: ", forecast.wind},
        {"Thunderstorm: ", forecast.storm},
        {"Sun: ", forecast.sun},
    };
    for (const auto &[label, value] : rows) {
        if (!value.isEmpty())
            text += Break + QLatin1String(label) + value;
    }
    return text;
}

QString HoverText::MoonText(const CalDate &day, const Context &context)
{
    const int phase = context.moon.PhaseOfDay(day);
    // A day without a phase gives an empty text.
    if (phase == MoonPhaseCode::None)
        return {};
    QString text = Heading(MoonPhase::PhaseName(phase));
    const QDateTime time = context.moon.PhaseTime(day);
    // The phase time follows after a blank line, only when it is valid.
    if (time.isValid())
        text += Break + Break + MoonTable::TimeText(time, context.moonLocal);
    return text;
}
