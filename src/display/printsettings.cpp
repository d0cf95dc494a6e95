/*
 * Reads and writes each PrintSettings switch as an integer in section "Print" through one table of
 * names and member pointers, so Read and Store cover the same seven keys.
 */
#include "printsettings.h"

#include <array>

#include "app/appsettings.h"

namespace {

struct Key
{
    const char *name;
    bool PrintSettings::*field;
};

// The defaults are the members' initial values.
constexpr std::array<Key, 7> Keys = {{
    {"Weather", &PrintSettings::weather},
    {"Moon", &PrintSettings::moon},
    {"Events", &PrintSettings::events},
    {"EventIcons", &PrintSettings::eventIcons},
    {"Notes", &PrintSettings::notes},
    {"Reminders", &PrintSettings::reminders},
    {"Center", &PrintSettings::center},
}};

const QString Section = QStringLiteral("Print");

} // namespace

PrintSettings PrintSettings::Read()
{
    AppSettings &settings = AppSettings::instance();
    // A default-built struct gives each key's fallback, so a missing key keeps the member's
    // initial value; any nonzero stored integer reads as true.
    const PrintSettings defaults;
    PrintSettings read;
    for (const Key &key : Keys)
        read.*key.field =
            settings.GetInt(Section, QLatin1String(key.name), defaults.*key.field ? 1 : 0) != 0;
    return read;
}

void PrintSettings::Store() const
{
    AppSettings &settings = AppSettings::instance();
    for (const Key &key : Keys)
        settings.SetInt(Section, QLatin1String(key.name), this->*key.field ? 1 : 0);
}
