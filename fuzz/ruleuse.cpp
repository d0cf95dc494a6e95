#include "ruleuse.h"

#include "app/caldate.h"
#include "events/eventrules.h"
#include "events/ruletexts.h"

namespace Fuzz {
void UseRules(const QList<EventRecord> &events)
{
    // A leap day, so that rules of the 29th and of month ends meet their edge.
    const CalDate from{29, 2, 2024};
    for (const EventRecord &event : events) {
        for (const EventDateRecord &rule : event.dates) {
            EventRules::FrequencyOf(rule);
            EventRules::RuleOccursOn(rule, from);
            CalDate next;
            EventRules::NextRuleOccurrence(rule, from, next);
            RuleTexts::RuleDescription(rule);
            RuleTexts::RuleRow(rule);
        }
        EventRules::AnniversaryYears(event, from);
        RuleTexts::EventNextText(event);
    }
}
} // namespace Fuzz
