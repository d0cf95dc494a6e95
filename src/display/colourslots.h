#pragma once

// The numbered colours of a theme. Every display component asks for a colour by one of these
// numbers, so the numbers must never change.
namespace ColourSlot {

enum : int
{
    HeaderBackColor = 0,
    MonthColor = 1,
    YearColor = 2,
    MiniColor = 3,
    MiniDaysColor = 4,
    DowBackColor = 5,
    DowTextColor = 6,
    BodyBackColor = 7,
    GridColor = 8,
    CurMonthColor = 9,
    NonMonthColor = 10,
    NotesColor = 11,
    RemindTickColor = 12,
    HiliteTodayColor = 13,
    HiliteSelectColor = 14,
    EventsColor = 15,
    ForecastColor = 16,
    NotesDateColor = 17,
    NotesSepColor = 18,
    NotesWxColor = 19,
    HoverRemindersColor = 20,
    HoverEventsColor = 21,
    HoverWeatherColor = 22,
    NavBackColor = 23,
    NavTextColor = 24,
    SevereColor = 25,
    HiliteColor = 26,
    ClockColorOn = 27,
    ClockColorOff = 28,
};

inline constexpr int Count = 29;

} // namespace ColourSlot
