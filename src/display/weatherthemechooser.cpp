/*
 * Maps a weather condition code to a theme file in the weather theme folder, trying one more
 * general code when the exact code has no file. The constructor turns the fallback table into a
 * code-to-general map. SetCode records the code being followed. CurrentTheme, only in the weather
 * theme mode, looks for files of that code and then of its fallback.
 */
#include "weatherthemechooser.h"

#include <initializer_list>

#include <QDir>

#include "app/appsettings.h"
#include "app/datafolder.h"
#include "display/themerandom.h"
#include "display/themeselector.h"

namespace {

struct Fallback
{
    int general;
    std::initializer_list<int> codes;
};

// The provider's condition icons grouped under the more general icon of their kind.
const Fallback FallbackTable[] = {
    {1, {2}},
    {3, {4, 5}},
    {6, {7, 8, 11}},
    {12, {13, 14, 18, 39, 40}},
    {15, {16, 17, 41, 42}},
    {22, {19, 20, 21, 23, 24, 25, 26, 29, 43, 44}},
    {33, {34}},
    {35, {36, 37}},
};

} // namespace

WeatherThemeChooser::WeatherThemeChooser()
{
    // Inverts the table so each specific code maps to its general one, e.g. 13 to 12. A general
    // code gets no entry of its own, so its fallback is 0.
    for (const Fallback &entry : FallbackTable) {
        for (int code : entry.codes)
            m_fallbackCodes[code] = entry.general;
    }
}

QString WeatherThemeChooser::WeatherThemeFolder()
{
    return DataFolder::ProgramFolder() + QStringLiteral("/Themes/Weather/");
}

bool WeatherThemeChooser::SetCode(int code)
{
    const bool changed = code != m_currentCode;
    m_currentCode = code;
    return changed;
}

int WeatherThemeChooser::FallbackCode(int code) const
{
    const auto found = m_fallbackCodes.find(code);
    return found == m_fallbackCodes.end() ? 0 : found->second;
}

QString WeatherThemeChooser::ThemeForCode(int code) const
{
    const QDir folder(WeatherThemeFolder());
    // Code 7 gives the pattern 07.*, which matches 07.jpg or 07.kzt. A code of three digits is not
    // padded.
    const QString pattern = QString::asprintf("%02d.*", code);
    const QStringList names = folder.entryList({pattern}, QDir::Files, QDir::Name);
    if (names.isEmpty())
        return QString();
    // The names are sorted by name, and ThemeRandom::Pick is given their count to choose the index
    // of the file returned.
    return folder.filePath(names.at(ThemeRandom::Pick(int(names.size()))));
}

QString WeatherThemeChooser::CurrentTheme() const
{
    if (AppSettings::instance().GetInt(QStringLiteral("Theme"), QStringLiteral("Type"), 0) !=
        ThemeSelector::WeatherMode)
        return QString();
    const QString theme = ThemeForCode(m_currentCode);
    if (!theme.isEmpty())
        return theme;
    // An unlisted code has a fallback of 0, so its last search is for files matching 00.*.
    return ThemeForCode(FallbackCode(m_currentCode));
}
