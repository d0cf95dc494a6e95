#pragma once

#include <QString>
#include <array>

#include "db/eventdaterecord.h"
#include "db/eventrecord.h"
#include "events/eventdatecode.h"

// The texts that describe event rules and an event's next occurrence: the rule lists of the
// event editor and of the presets dialog, and the editor's "Next:" line.
class RuleTexts
{
public:
    // The editor's columns "Frequency", "Date", "Every", "Starting", "Ending".
    using Row = std::array<QString, 5>;

    // "Once", "Daily", "Weekly", "Monthly", "Yearly", "Easter".
    static QString KindName(Frequency frequency);

    // "March 7, 2009", "Mon, Fri", "Last day in every month", "4th Thu in Nov"; empty for
    // daily and Easter rules.
    static QString RuleDetail(const EventDateRecord &rule);
    // "Weekly, Mon, Fri", "Daily", "3 days before Easter".
    static QString RuleDescription(const EventDateRecord &rule);
    // The rule's row in the event editor's dates list; the row's data is rule.id.
    static Row RuleRow(const EventDateRecord &rule);

    // "Next: Saturday, March 7, 2009 (12 days)" for the next occurrence on or after today
    // (the program clock), or "This event has expired".
    static QString EventNextText(const EventRecord &event);

    // "1st " ... "5th ", "Last " for 0; empty for any other value.
    static QString OrdinalWord(int ordinal);
    // A DateKey as "Mar 7, 2009"; any other text (a start year) unchanged.
    static QString LimitText(const QString &limit);
};
