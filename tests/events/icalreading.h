#pragma once

#include <libical/ical.h>

#include <memory>
#include <set>

#include "app/caldate.h"

// Reads iCalendar files in the tests as another calendar would, through libical.
namespace IcalReading {

struct ComponentFree
{
    void operator()(icalcomponent *component) const { icalcomponent_free(component); }
};
using Component = std::unique_ptr<icalcomponent, ComponentFree>;

inline CalDate FromIcal(const icaltimetype &time)
{
    return CalDate{time.day, time.month, time.year};
}

// The days a VEVENT stands for up to `to`, expanded by libical: DTSTART, its RRULE, its RDATEs.
inline std::set<CalDate> Expanded(icalcomponent *vevent, const CalDate &to)
{
    std::set<CalDate> days;
    const icaltimetype start = icalcomponent_get_dtstart(vevent);
    days.insert(FromIcal(start));
    if (icalproperty *rrule = icalcomponent_get_first_property(vevent, ICAL_RRULE_PROPERTY)) {
        icalrecur_iterator *it = icalrecur_iterator_new(icalproperty_get_rrule(rrule), start);
        for (icaltimetype next = icalrecur_iterator_next(it); !icaltime_is_null_time(next);
             next = icalrecur_iterator_next(it)) {
            if (to < FromIcal(next))
                break;
            days.insert(FromIcal(next));
        }
        icalrecur_iterator_free(it);
    }
    for (icalproperty *rdate = icalcomponent_get_first_property(vevent, ICAL_RDATE_PROPERTY); rdate;
         rdate = icalcomponent_get_next_property(vevent, ICAL_RDATE_PROPERTY))
        days.insert(FromIcal(icalproperty_get_rdate(rdate).time));
    return days;
}

} // namespace IcalReading
