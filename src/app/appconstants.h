#pragma once

// The program title, the caption of its message boxes.
inline constexpr char AppTitle[] = "Tovalo Calendar";

// Notifications posted to the main window; the numbers are the program's own message numbers.
enum class Notify : int
{
    TrayCallback = 1044,
    WeatherUpdated = 1064,
    SevereChanged = 1066,
    DataChanged = 1074,
    CheckMissed = 1075,
    GoToDate = 1079,
    TodoListChanged = 1099,
    TodoItemChanged = 1100,
};

// Command identifiers shared by menus, accelerators, tray items, hot keys and posted commands.
enum class CommandId : int
{
    // Sent to views.
    NavUpdateWeather = 1013,
    HotKeyOpen = 1029,
    WeatherCurrentPage = 1136,

    SetLocation = 32771,
    LockDesklet = 32773,
    LoadTheme = 32777,
    DeleteOldNotes = 32779,
    DeleteAllNotes = 32780,
    Options = 32781,
    QuickReminder = 32785,
    UpdateWeather = 32786,
    Open = 32787,
    // The calendar view's own navigation commands.
    CalendarPrevMonth = 32793,
    CalendarNextMonth = 32794,
    CalendarPrevYear = 32795,
    CalendarNextYear = 32796,
    CalendarToday = 32797,
    // The calendar's cell menu, for the cell last right-clicked.
    ShowDate = 32798,
    EditNote = 32799,
    ClearNote = 32800,
    ToggleForecasts = 32801,
    Help = 32804,
    ShowDesklet = 32806,
    ToggleReminders = 32808,
    ShowLog = 32809,
    WebHome = 32810,
    WebSupport = 32811,
    WebFaq = 32812,
    WebThemes = 32815,
    WebUpdates = 32816,
    EditEvents = 32817,
    GoToToday = 32823,
    PrevMonth = 32824,
    NextMonth = 32825,
    PrevYear = 32826,
    NextYear = 32827,
    AddReminder = 32830,
    RecentTheme = 32840, // to 32849
    RandomTheme = 32860,
    ShowAllNotes = 32861,
    ViewCalendar = 32863,
    ViewWeather = 32864,
    ViewReminders = 32865,
    ViewTodo = 32866,
    RecentLocation = 32875, // to 32884
    StopPlayback = 32901,
    SelectDate = 32907,
    PrintCalendar = 32910,
    ToggleMoonPhases = 32914,
    ClockAnalog = 32916,
    ClockDigital = 32917,
    TextSizeLargest = 32919, // to 32925, Smallest
    LoadThemeImage = 32928,
    AddEvent = 32933,
    // The reminders of one day, which the calendar view asks for with the day.
    DayReminders = 32950,
    // The Events menu's iCalendar items, also of our own.
    ImportIcal = 32951,
    ExportIcal = 32952,
    PrintSetup = 57606,
    Print = 57607,
    PrintPreview = 57609,
    About = 57664,
    Exit = 57665,
    ToggleStatusBar = 59393,
};

// Entries of the recent-themes and recent-locations submenus.
inline constexpr int RecentMenuSize = 10;
