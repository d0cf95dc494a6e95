#pragma once

#include <QString>
#include <QStringList>

// Section "Reminder" of the settings file: the keys, their defaults and typed access through
// the program's settings object.
namespace ReminderKeys {
inline constexpr char Section[] = "Reminder";
inline constexpr char Balloon[] = "Balloon";
inline constexpr char Popup[] = "Popup";
inline constexpr char DefaultSound[] = "DefaultSound";
inline constexpr char Delay[] = "Delay";
inline constexpr char Window[] = "Window";
inline constexpr char OneLine[] = "OneLine";
// Recently used lists.
inline constexpr char SoundList[] = "Sound";
inline constexpr char ExeList[] = "Exe";
} // namespace ReminderKeys

class ReminderSettings
{
public:
    // The balloon defaults depend on whether the desktop shows notifications at all; the
    // caller asks the desktop (ShellSupportsBalloons() in the widgets library).
    static bool Balloon(bool balloonsSupported);
    static bool Popup(bool balloonsSupported);
    static void SetBalloon(bool on);
    static void SetPopup(bool on);

    // The default sound as a full path; stored relative to the program folder when inside it.
    static QString DefaultSound();
    static void SetDefaultSound(const QString &path);

    // The snooze minutes as the alert window's box last held them ("5" by default).
    static QString Delay();
    static void SetDelay(const QString &text);

    // The alert window's placement, "left top right bottom showState"; empty when never saved.
    static QString Window();
    static void SetWindow(const QString &placement);

    static bool OneLine();
    static void SetOneLine(bool on);

    // The recently used sounds as full paths, newest first; AddSound puts one first.
    static QStringList Sounds();
    static void AddSound(const QString &path);
    // The recently used programs, newest first; AddExe puts one first.
    static QStringList Exes();
    static void AddExe(const QString &program);
};
