#pragma once

#include <QString>

#include "app/caldate.h"
#include "db/eventrecord.h"
#include "events/ruleencoder.h"

// The answers of the new-event wizard, shared by its pages: which page follows which, what the
// date pages show for the chosen type and frequency, what "Date Details" refuses, and the
// event the answers make. The pages only copy their controls in and out.
class EventWizardState
{
public:
    enum class EventType : int
    {
        Birthday = 0, // "Birthday / Anniversary"
        Holiday = 1,  // "Annual Holiday"
        Vacation = 2,
        Other = 3,
    };

    // The page ids, in the order the wizard shows them.
    enum Page : int
    {
        UseWizardPage,
        TypePage,
        NamePage,
        FrequencyPage,
        DatePage,
        DateDetailsPage,
        ExtraPage,
        FinishPage,
    };

    // The field "Date Details" puts the focus on when it refuses to go on.
    enum class Field
    {
        None,
        StartDate,
        EndDate,
        StartYear,
        EndYear,
    };

    // The date boxes start unchecked at `day`; the rule controls start from it.
    explicit EventWizardState(const CalDate &day);

    // Sets the type and the frequency it implies: yearly for birthdays and holidays, daily for
    // vacations; other events keep the frequency they had.
    void SetType(EventType type);
    EventType type() const { return m_type; }

    // The page after `page` for these answers; -1 after the last (Finish).
    int NextPage(int page) const;

    // What "Date" shows: birthdays only a month and day; every other type its frequency's
    // controls.
    bool MonthAndDayOnly() const { return m_type == EventType::Birthday; }
    QString DateExplanation() const;
    static QString FrequencyExplanation(Frequency frequency);

    // What "Date Details" shows. Once and Easter rules have no details, so it is skipped.
    bool HasDateDetails() const;
    bool ShowsDates() const;
    bool ShowsYears() const;
    bool ShowsEndYear() const;
    bool ShowsEvery() const;
    QString DateDetailsExplanation() const;
    // Entering "Date Details": a vacation has both its dates.
    void PrepareDateDetails();
    // The first rule the details break, with its message; Field::None when they are fine.
    Field CheckDateDetails(QString &message) const;

    // The event the answers make: enabled, one rule encoded from the shown controls.
    EventRecord BuildEvent() const;

    CalDate day;
    bool createManually = false; // the first page's "Create event manually"
    QString name;
    Frequency frequency = Frequency::Once;
    RuleEncoder::Choices rule; // the Date page's choices
    bool startChecked = false;
    bool endChecked = false;
    CalDate startDay;
    CalDate endDay;
    QString startYear;
    QString endYear;
    int everyN = 1;
    QString icon;
    QString theme;
    bool openEditor = false;

private:
    EventType m_type = EventType::Birthday;
};
