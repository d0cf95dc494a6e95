#pragma once

#include <QStringView>

#include "app/caldate.h"
#include "db/eventdaterecord.h"

// The editor's "Frequency" list positions; derived from a rule, never stored.
enum class Frequency : int
{
    Once = 0,
    Daily = 1,
    Weekly = 2,
    Monthly = 3,
    Yearly = 4,
    Easter = 5
};

// The kind byte of a rule.
enum RuleKind : quint8
{
    KindDateCode = 0,
    KindWeekdayCode = 1,
    KindWeekdayMask = 2,
    KindEasterOffset = 3,
};

// A date rule read into the values the occurrence tests work with. Every field is read as a
// decimal integer up to its first non-digit, so short or garbled texts read as 0 where they
// end; nothing here fails.
class EventDateCode
{
public:
    explicit EventDateCode(const EventDateRecord &rule);

    // Optional blanks and sign, then digits; saturates at the int range; 0 when none.
    static int ReadInt(QStringView text);

    quint8 kind() const { return m_kind; }
    Frequency frequency() const { return m_frequency; }

    // Date code (kind 0): day (99 = last of the month), month and year, 0 meaning any.
    // Weekday code (kind 1): month() is MM and year() the field at characters 4-7.
    int day() const { return m_day; }
    int month() const { return m_month; }
    int year() const { return m_year; }
    // Weekday code: 1 to 5 for the first to fifth, 0 for the last; weekday 0 Sunday.
    int ordinal() const { return m_ordinal; }
    int weekday() const { return m_weekday; }
    // Weekday mask (kind 2).
    int weekdayMask() const { return m_weekdayMask; }
    bool weekdaySelected(int weekday) const;
    // Easter offset (kind 3) in days, negative before Easter Sunday.
    int easterOffset() const { return m_easterOffset; }

    // The every count as written (at least 1) and as applied: a count above 1 needs the
    // start it is counted from, and without one the rule runs as if the count were 1.
    int everyN() const { return m_everyN; }
    int effectiveEveryN() const;
    int monthMask() const { return m_monthMask; }
    bool monthSelected(int month) const;

    // Limits of yearly rules: years, "set" when the text is not empty.
    bool hasStartYear() const { return m_hasStartYear; }
    int startYear() const { return m_startYear; }
    bool hasEndYear() const { return m_hasEndYear; }
    int endYear() const { return m_endYear; }
    // Limits of the other rules. The start is moved to the first real day on or after the
    // written one (a garbled day such as 31 February counts from 1 March), so that counting
    // from it and comparing with it agree; the end is only compared, so it stays as written.
    bool hasStartDate() const { return m_startDate.IsSet(); }
    CalDate startDate() const { return m_startDate; }
    bool hasEndDate() const { return m_endDate.IsSet(); }
    CalDate endDate() const { return m_endDate; }

private:
    void ReadLimits(const EventDateRecord &rule);

    quint8 m_kind = 0;
    Frequency m_frequency = Frequency::Once;
    int m_day = 0;
    int m_month = 0;
    int m_year = 0;
    int m_ordinal = 0;
    int m_weekday = 0;
    int m_weekdayMask = 0;
    int m_easterOffset = 0;
    int m_everyN = 1;
    int m_monthMask = 0;
    bool m_hasStartYear = false;
    bool m_hasEndYear = false;
    int m_startYear = 0;
    int m_endYear = 0;
    CalDate m_startDate;
    CalDate m_endDate;
};
