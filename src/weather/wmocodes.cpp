/*
 * Maps WMO weather codes to icon numbers and condition texts through one constant table searched
 * linearly. Every query goes through Find(), so a code missing from the table gives -1, an empty
 * text or false.
 */
#include "weather/wmocodes.h"

#include <algorithm>
#include <iterator>

namespace {

// One table row: the code, its icon number by day and by night, and a condition text read as
// Latin-1.
struct Entry
{
    int code;
    int dayIcon;
    int nightIcon;
    const char *text;
};

// Day icons come from the sunny series, night icons from the clear-sky series; codes whose
// picture needs no sun or moon (overcast, fog, steady rain, snow, ice) share one icon.
constexpr Entry Table[] = {
    {0, 1, 33, "Clear sky"},
    {1, 2, 34, "Mainly clear"},
    {2, 3, 35, "Partly cloudy"},
    {3, 7, 7, "Overcast"},
    {45, 11, 11, "Fog"},
    {48, 11, 11, "Depositing rime fog"},
    {51, 14, 39, "Light drizzle"},
    {53, 12, 12, "Moderate drizzle"},
    {55, 13, 40, "Dense drizzle"},
    {56, 26, 26, "Light freezing drizzle"},
    {57, 26, 26, "Dense freezing drizzle"},
    {61, 14, 39, "Slight rain"},
    {63, 18, 18, "Moderate rain"},
    {65, 18, 18, "Heavy rain"},
    {66, 26, 26, "Light freezing rain"},
    {67, 26, 26, "Heavy freezing rain"},
    {71, 21, 43, "Slight snow fall"},
    {73, 22, 22, "Moderate snow fall"},
    {75, 22, 44, "Heavy snow fall"},
    {77, 24, 24, "Snow grains"},
    {80, 14, 39, "Slight rain showers"},
    {81, 13, 40, "Moderate rain showers"},
    {82, 18, 18, "Violent rain showers"},
    {85, 21, 43, "Slight snow showers"},
    {86, 23, 44, "Heavy snow showers"},
    {95, 17, 41, "Thunderstorm"},
    {96, 16, 42, "Thunderstorm with slight hail"},
    {99, 16, 42, "Thunderstorm with heavy hail"},
};

// Linear search that returns the first match, and each code appears once in the table. For
// example, Find(4) returns nullptr because the table goes from 3 to 45.
const Entry *Find(int code)
{
    const auto found = std::find_if(std::begin(Table), std::end(Table),
                                    [code](const Entry &entry) { return entry.code == code; });
    return found == std::end(Table) ? nullptr : found;
}

} // namespace

// Follows table order, and the table is written in ascending code order, so the list comes out
// ascending.
QList<int> WmoCodes::Codes()
{
    QList<int> codes;
    for (const Entry &entry : Table)
        codes.append(entry.code);
    return codes;
}

bool WmoCodes::IsKnown(int code)
{
    return Find(code) != nullptr;
}

int WmoCodes::IconNumber(int code, bool day)
{
    const Entry *entry = Find(code);
    if (!entry)
        return -1;
    return day ? entry->dayIcon : entry->nightIcon;
}

QString WmoCodes::Text(int code)
{
    const Entry *entry = Find(code);
    return entry ? QString::fromLatin1(entry->text) : QString();
}

bool WmoCodes::IsThunderstorm(int code)
{
    // The range test alone would also accept 97 or 98; IsKnown() narrows it to 95, 96 and 99.
    return code >= 95 && code <= 99 && IsKnown(code);
}
