/*
 * Holds the new-event wizard's answers and works out from the event type and frequency what each
 * page does. SetType sets the type and may reset the frequency; NextPage then routes between
 * pages, and the Shows and Has queries decide which Date Details controls appear. CheckDateDetails
 * checks those controls, and BuildEvent reads only the controls the same queries show, so values
 * left over from an earlier type or frequency never reach the rule. PrepareDateDetails is meant to
 * run on entering Date Details, before CheckDateDetails.
 */
#include "events/eventwizardstate.h"

EventWizardState::EventWizardState(const CalDate &day)
    : day(day)
    , startDay(day)
    , endDay(day)
{
    rule.onceDate = day;
    // The member default is Once; this call makes a new wizard start as a yearly birthday.
    SetType(EventType::Birthday);
}

void EventWizardState::SetType(EventType type)
{
    m_type = type;
    switch (type) {
    case EventType::Birthday:
    case EventType::Holiday:
        frequency = Frequency::Yearly;
        break;
    case EventType::Vacation:
        frequency = Frequency::Daily;
        break;
    // Other keeps the current frequency: after switching from Vacation it stays Daily until the
    // Frequency page changes it.
    case EventType::Other:
        break;
    }
}

// For a birthday: UseWizard, Type, Name, Date, DateDetails (yearly has details), Extra, Finish,
// then -1. A vacation skips from Name to DateDetails. Other with Once goes Name, Frequency, Date,
// Extra.
int EventWizardState::NextPage(int page) const
{
    switch (page) {
    case UseWizardPage:
        // Choosing to create the event manually ends the wizard after its first page.
        return createManually ? -1 : TypePage;
    case TypePage:
        return NamePage;
    case NamePage:
        switch (m_type) {
        case EventType::Vacation:
            return DateDetailsPage;
        case EventType::Other:
            return FrequencyPage;
        default:
            return DatePage;
        }
    case FrequencyPage:
        // A daily rule has no Date page; its days are set on Date Details.
        return frequency == Frequency::Daily ? DateDetailsPage : DatePage;
    case DatePage:
        return HasDateDetails() ? DateDetailsPage : ExtraPage;
    case DateDetailsPage:
        return ExtraPage;
    case ExtraPage:
        return FinishPage;
    // FinishPage and any unknown id end the flow.
    default:
        return -1;
    }
}

QString EventWizardState::DateExplanation() const
{
    switch (m_type) {
    case EventType::Birthday:
        return QStringLiteral(
            "Select the Month and Day that this event occurs on.  If desired, the "
            "initial year of the event can be specified on the next page.");
    case EventType::Holiday:
        return QStringLiteral("Select when this event occurs.  You can specify a specific "
                              "Month/Day or by weekday (e.g. for certain national holidays).");
    default:
        return QStringLiteral("Select when this event occurs.");
    }
}

QString EventWizardState::FrequencyExplanation(Frequency frequency)
{
    switch (frequency) {
    case Frequency::Once:
        return QStringLiteral("Once: An event that only occurs once.\n"
                              "Examples: appointments, special occasions");
    case Frequency::Daily:
        return QStringLiteral("Daily: An event that occurs every day (or every X days), optionally "
                              "for a specific number of days.\nExamples: vacations");
    case Frequency::Weekly:
        return QStringLiteral("Weekly: An event that occurs on specific days of the week.\n"
                              "Examples: business meetings, sports practice");
    case Frequency::Monthly:
        return QStringLiteral("Monthly: An event that occurs on a specific or relative day of the "
                              "month.\nExamples: pay day, rent due, business meetings");
    case Frequency::Yearly:
        return QStringLiteral("Yearly: An event that occurs on a specific or relative date.\n"
                              "Examples: birthdays, anniversaries, holidays");
    case Frequency::Easter:
        return QStringLiteral("Easter: An event that is relative to Easter.\n"
                              "Examples: Lent, Palm Sunday, Good Friday, Pentecost");
    }
    // Reached only for a value outside the enumerators.
    return QString();
}

bool EventWizardState::HasDateDetails() const
{
    return frequency != Frequency::Once && frequency != Frequency::Easter;
}

bool EventWizardState::ShowsDates() const
{
    return frequency == Frequency::Daily || frequency == Frequency::Weekly ||
           frequency == Frequency::Monthly;
}

bool EventWizardState::ShowsYears() const
{
    return frequency == Frequency::Yearly;
}

bool EventWizardState::ShowsEndYear() const
{
    // Birthdays show only a start year, the year of birth or marriage.
    return ShowsYears() && m_type != EventType::Birthday;
}

// Examples: a yearly holiday shows the count, while a yearly birthday, any monthly rule and any
// vacation do not.
bool EventWizardState::ShowsEvery() const
{
    // A monthly rule keeps its month mask where the others keep the count.
    const bool counted = frequency == Frequency::Daily || frequency == Frequency::Weekly ||
                         frequency == Frequency::Yearly;
    return counted && m_type != EventType::Birthday && m_type != EventType::Vacation;
}

QString EventWizardState::DateDetailsExplanation() const
{
    switch (m_type) {
    case EventType::Birthday:
        return QStringLiteral("Optional: enter the year that the person was born/married.  The age "
                              "or anniversary number will be displayed on the calendar.");
    case EventType::Holiday:
        return QStringLiteral("Optional: enter the first year and last year that this event is "
                              "valid for; you can also skip years by entering a number for 'Occurs "
                              "every.'  In most cases, these values can remain empty.");
    case EventType::Vacation:
        return QStringLiteral("Select the dates that the vacation starts and ends.");
    case EventType::Other:
        return QStringLiteral("Optional: enter the starting and ending dates that this event is "
                              "valid for; you can also skip dates by entering a number for 'Occurs "
                              "every.'");
    }
    return QString();
}

void EventWizardState::PrepareDateDetails()
{
    // Only vacations turn both date boxes on; other types keep whatever the user checked.
    if (m_type != EventType::Vacation)
        return;
    startChecked = true;
    endChecked = true;
}

EventWizardState::Field EventWizardState::CheckDateDetails(QString &message) const
{
    // A hidden count is treated as 1, so a leftover value cannot trigger the count checks below.
    const int every = ShowsEvery() ? everyN : 1;
    // The checks run in order and the first one that fails is returned. Dates are compared only
    // when both boxes are checked.
    if (ShowsDates() && startChecked && endChecked && endDay < startDay) {
        message = QStringLiteral("The 'End Date' cannot take place before the 'Start Date'");
        return Field::EndDate;
    }
    const int start = EventDateCode::ReadInt(startYear);
    const int end = EventDateCode::ReadInt(endYear);
    // An end year that reads as zero or less skips this check. For example, start 2010 and end
    // 2005 is refused with EndYear.
    if (ShowsYears() && ShowsEndYear() && end > 0 && end < start) {
        message = QStringLiteral("The 'End Year' cannot take place before the 'Start Year'");
        return Field::EndYear;
    }
    // A count above one is refused unless a start date is enabled, or for yearly rules a start
    // year above zero is given.
    if (every > 1 && ShowsDates() && !startChecked) {
        message = QStringLiteral("The 'Start Date' must be enabled when 'Occurs Every' is greater "
                                 "than 1");
        return Field::StartDate;
    }
    if (every > 1 && ShowsYears() && start <= 0) {
        message = QStringLiteral("The 'Start Year' must be valid when 'Occurs Every' is greater "
                                 "than 1");
        return Field::StartYear;
    }
    // Success leaves the message empty, so a caller can reuse an earlier message string.
    message.clear();
    return Field::None;
}

EventRecord EventWizardState::BuildEvent() const
{
    RuleEncoder::Choices choices = rule;
    choices.frequency = frequency;
    // Birthdays always encode a fixed month and day, even if the Date page's choices were left on
    // weekday.
    if (MonthAndDayOnly())
        choices.byWeekday = false;
    // Controls the page hides contribute neutral values: a count of 1, empty dates and empty year
    // strings.
    choices.everyN = ShowsEvery() ? everyN : 1;
    const bool dates = ShowsDates();
    choices.startDate = dates && startChecked ? startDay : CalDate();
    choices.endDate = dates && endChecked ? endDay : CalDate();
    choices.startYear = ShowsYears() ? startYear : QString();
    choices.endYear = ShowsEndYear() ? endYear : QString();

    EventRecord event;
    event.enabled = 1;
    event.name = name;
    event.icon = icon;
    event.theme = theme;
    EventDateRecord date;
    if (!RuleEncoder::Encode(choices, date)) {
        // Only a once rule without a real day fails; the wizard's day stands in.
        choices.onceDate = day;
        RuleEncoder::Encode(choices, date);
    }
    // The built event always has exactly one rule.
    event.dates.append(date);
    return event;
}
