/*
 * Reads and writes the desklet's options through the program's settings singleton, with flags
 * stored as integers where any non-zero value means on. Load reads every key into one record,
 * bounding the opacity, parsing colours with their defaults and normalising the parts. The setters
 * each write single keys without reading anything back.
 */
#include "display/deskletsettings.h"

#include "app/appsettings.h"
#include "display/deskletcolours.h"

namespace {

const QString Section = QStringLiteral("Desklet");

AppSettings &Settings()
{
    return AppSettings::instance();
}

bool Flag(const QString &key, bool def)
{
    // The default is passed as 1 or 0, so an absent key reads as def.
    return Settings().GetInt(Section, key, def ? 1 : 0) != 0;
}

void SetFlag(const QString &key, bool on)
{
    Settings().SetInt(Section, key, on ? 1 : 0);
}

} // namespace

DeskletSettings DeskletSettings::Load()
{
    const AppSettings &settings = Settings();
    DeskletSettings loaded;
    loaded.enabled = Flag(QStringLiteral("Enabled"), true);
    loaded.locked = Flag(QStringLiteral("Lock"), false);
    loaded.position = settings.GetString(Section, QStringLiteral("Position"));
    loaded.back = DeskletColours::Read(settings.GetString(Section, QStringLiteral("rgbBack")),
                                       DeskletColours::DefaultBack);
    // A stored opacity outside 10 to 100 is clamped on load, not refused.
    loaded.opacity = DeskletColours::ClampedOpacity(
        settings.GetInt(Section, QStringLiteral("Translucency"), DeskletColours::DefaultOpacity));
    loaded.colourType = settings.GetInt(Section, QStringLiteral("ColorType"), 1);
    // Parts are normalised on load, so a stored set with calendar off, weather on and to-do on
    // comes back with to-do off.
    loaded.parts = DeskletParts{Flag(QStringLiteral("ShowCalendar"), true),
                                Flag(QStringLiteral("ShowWeather"), true),
                                Flag(QStringLiteral("ShowTodo"), true)}
                       .Normalised();
    loaded.autoHide = Flag(QStringLiteral("AutoHide"), true);
    // The severe-weather options page keeps its switch in section Severe.
    const QString severe = QStringLiteral("Severe");
    // Here the key is named Desklet inside section Severe, and it defaults to on.
    loaded.severe = settings.GetInt(severe, QStringLiteral("Desklet"), 1) != 0;
    loaded.severeColour = DeskletColours::Read(
        settings.GetString(severe, QStringLiteral("rgbDesklet")), DeskletColours::DefaultSevere);
    return loaded;
}

bool DeskletSettings::Enabled()
{
    return Flag(QStringLiteral("Enabled"), true);
}

void DeskletSettings::SetEnabled(bool enabled)
{
    SetFlag(QStringLiteral("Enabled"), enabled);
}

void DeskletSettings::SetLocked(bool locked)
{
    SetFlag(QStringLiteral("Lock"), locked);
}

void DeskletSettings::SetAutoHide(bool autoHide)
{
    SetFlag(QStringLiteral("AutoHide"), autoHide);
}

// Writes the three flags as given; nothing here normalises them, so Load does that on the next
// read.
void DeskletSettings::SetParts(const DeskletParts &parts)
{
    SetFlag(QStringLiteral("ShowCalendar"), parts.calendar);
    SetFlag(QStringLiteral("ShowWeather"), parts.weather);
    SetFlag(QStringLiteral("ShowTodo"), parts.todo);
}

void DeskletSettings::SetPosition(const QString &position)
{
    Settings().SetString(Section, QStringLiteral("Position"), position);
}
