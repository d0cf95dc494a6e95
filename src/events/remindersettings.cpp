/*
 * Reads and writes the reminder options in one section of the program's settings object, and each
 * getter passes the default to use for a key that was never saved. The balloon and popup flags are
 * written as the strings "1" and "0", OneLine as an integer, and all three are read back as
 * integers where any nonzero value means on. The recently used lists keep their stored order, and
 * sounds are returned as full paths resolved against the program folder.
 */
#include "remindersettings.h"

#include "app/appsettings.h"
#include "app/datafolder.h"
#include "app/pathrules.h"

namespace {

// Built once from the Latin-1 section name, so every call below shares the same string.
const QString Section = QString::fromLatin1(ReminderKeys::Section);

QString Key(const char *key)
{
    return QString::fromLatin1(key);
}

QString Flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

bool ReminderSettings::Balloon(bool balloonsSupported)
{
    // Balloon defaults to on when the desktop shows notifications and Popup defaults to the
    // opposite, so with nothing saved exactly one of the two is on; for example, balloonsSupported
    // false gives Balloon off and Popup on.
    return AppSettings::instance().GetInt(Section, Key(ReminderKeys::Balloon),
                                          balloonsSupported ? 1 : 0) != 0;
}

bool ReminderSettings::Popup(bool balloonsSupported)
{
    return AppSettings::instance().GetInt(Section, Key(ReminderKeys::Popup),
                                          balloonsSupported ? 0 : 1) != 0;
}

void ReminderSettings::SetBalloon(bool on)
{
    AppSettings::instance().SetString(Section, Key(ReminderKeys::Balloon), Flag(on));
}

void ReminderSettings::SetPopup(bool on)
{
    AppSettings::instance().SetString(Section, Key(ReminderKeys::Popup), Flag(on));
}

QString ReminderSettings::DefaultSound()
{
    return AppSettings::instance().DefaultSoundPath();
}

void ReminderSettings::SetDefaultSound(const QString &path)
{
    AppSettings::instance().SetPath(Section, Key(ReminderKeys::DefaultSound), path);
}

QString ReminderSettings::Delay()
{
    // The stored text comes back as it is, not checked as a number; "5" is used only when the key
    // was never saved.
    return AppSettings::instance().GetString(Section, Key(ReminderKeys::Delay),
                                             QStringLiteral("5"));
}

void ReminderSettings::SetDelay(const QString &text)
{
    AppSettings::instance().SetString(Section, Key(ReminderKeys::Delay), text);
}

QString ReminderSettings::Window()
{
    return AppSettings::instance().GetString(Section, Key(ReminderKeys::Window));
}

void ReminderSettings::SetWindow(const QString &placement)
{
    AppSettings::instance().SetString(Section, Key(ReminderKeys::Window), placement);
}

bool ReminderSettings::OneLine()
{
    return AppSettings::instance().GetInt(Section, Key(ReminderKeys::OneLine), 0) != 0;
}

void ReminderSettings::SetOneLine(bool on)
{
    AppSettings::instance().SetInt(Section, Key(ReminderKeys::OneLine), on ? 1 : 0);
}

QStringList ReminderSettings::Sounds()
{
    const QString folder = DataFolder::ProgramFolder();
    QStringList full;
    const QStringList stored =
        AppSettings::instance().GetList(Section, Key(ReminderKeys::SoundList));
    // Each stored entry goes through PathRules::AbsolutePath with the program folder, one result
    // per entry in the same order, so the newest stays first.
    for (const QString &entry : stored)
        full.append(PathRules::AbsolutePath(folder, entry, true));
    return full;
}

void ReminderSettings::AddSound(const QString &path)
{
    AppSettings::instance().AddToList(Section, Key(ReminderKeys::SoundList), path, true);
}

QStringList ReminderSettings::Exes()
{
    return AppSettings::instance().GetList(Section, Key(ReminderKeys::ExeList));
}

void ReminderSettings::AddExe(const QString &program)
{
    AppSettings::instance().AddToList(Section, Key(ReminderKeys::ExeList), program, false);
}
