#pragma once

#include <functional>
#include <memory>

#include <QString>

#include "app/caldate.h"
#include "app/settingsfile.h"

// Decides which theme the calendar wears. In order of precedence: a theme of an event of the
// day, a theme for the current weather (Theme/Type 2), the month's entry of a theme pack, a
// random theme (Theme/Type 1, never a file named "event..."), and the indicated theme
// General/Theme. The program has one (instance()); the loaded theme is TheTheme().
//
// A theme pack (*.wtp) is a settings-syntax file whose section "MONTH" names a theme or picture
// for each English month name; names without a leading "/" are relative to the pack's folder.
class ThemeSelector
{
public:
    // Why a selection runs.
    enum Reason : int
    {
        // Start-up, options, today's event themes changed, a pack opened: re-reads the pack.
        FullReason = 0,
        // A new day, or the calendar just came back to today's month.
        TodayReason = 1,
        // The calendar moved to another month: away from today's month only the pack applies.
        BrowseReason = 2,
    };
    // Theme/Type.
    enum Mode : int
    {
        IndicatedMode = 0,
        RandomMode = 1,
        WeatherMode = 2,
    };
    static constexpr char DefaultTheme[] = "Themes/BlueSky.kzt";

    // The month the calendar shows; false while there is no calendar (it is then today's).
    using ShownMonth = std::function<bool(int &month, int &year)>;
    // Redraws every view after another theme was loaded.
    using RefreshViews = std::function<void()>;

    static ThemeSelector &instance();
    static void Destroy();

    // The main window hands in its calendar once it exists; empty functions take them back.
    void SetCalendarHooks(ShownMonth shownMonth, RefreshViews refresh);

    // Selects for the shown month (today's day number in it) and refreshes the views when
    // another theme was loaded. True when another theme was loaded.
    bool ApplyMonthTheme(int reason);
    // True when another theme was loaded. A day of -1 stands for today's day number.
    bool SelectTheme(CalDate date, int reason);
    // The background picture of the theme the settings name, read without loading the theme,
    // for the start-up to decode ahead; empty when the choice rests on more than the settings
    // (random, weather and pack themes). Today's event theme may still choose another.
    static QString LikelyBackground();

    // False (and the open pack kept) when the file cannot be read.
    bool OpenPack(const QString &path);
    void ClosePack();
    bool PackIsOpen() const;
    // A pack value as a path: absolute values stay, others are taken in the pack's folder.
    QString PackEntry(const QString &value) const;
    // The last pack opened; kept by ClosePack.
    const QString &packPath() const { return m_packPath; }

    // The number at the start of the current weather's icon number; 0 without weather.
    static int CurrentIconCode();

    // The theme chosen last that could not be loaded (the default stands in); empty when none.
    const QString &missingTheme() const { return m_missingTheme; }

private:
    QString MonthEntry(int month) const;
    // Loads the shipped default in place of a theme that cannot be loaded, and says so once.
    bool LoadDefaultFor(const QString &missing);

    QString m_packPath;
    QString m_missingTheme;
    // The open pack; none, or one without sections, when closed.
    std::unique_ptr<SettingsFile> m_pack;
    ShownMonth m_shownMonth;
    RefreshViews m_refresh;
};
