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
    SetLocation = 32771,
    UpdateWeather = 32786,
    Open = 32787,
    ShowLog = 32809,
    PrintCalendar = 32910,
    Print = 57607,
    About = 57664,
};
