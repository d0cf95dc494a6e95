/*
 * Chooses the calendar's theme and loads it into TheTheme(), keeping the single selector in a
 * function-local unique pointer. SelectTheme walks the precedence chain (event theme, weather
 * theme, the pack's month entry, random theme, indicated setting), trying each step only while the
 * name is still empty. ApplyMonthTheme feeds it the month the calendar hook reports and redraws
 * through the refresh hook. A choice that fails to load falls back to the shipped default through
 * LoadDefaultFor.
 */
#include "themeselector.h"

#include <memory>

#include <QDir>
#include <QFileInfo>

#include "app/applog.h"
#include "app/appsettings.h"
#include "app/datafolder.h"
#include "app/pathrules.h"
#include "display/themedata.h"
#include "display/weatherthemechooser.h"
#include "events/datetimetext.h"
#include "events/eventlist.h"
#include "weather/weatherdata.h"
#include "weather/weatherfeeds.h"

namespace {

std::unique_ptr<ThemeSelector> &Instance()
{
    static std::unique_ptr<ThemeSelector> selector;
    return selector;
}

int ThemeType()
{
    return AppSettings::instance().GetInt(QStringLiteral("Theme"), QStringLiteral("Type"), 0);
}

QString IndicatedTheme(const QString &def)
{
    return AppSettings::instance().GetPath(QStringLiteral("General"), QStringLiteral("Theme"), def);
}

bool IsPack(const QString &setting)
{
    // Case-insensitive, so "Spring.WTP" counts as a pack.
    return QFileInfo(setting).suffix().toLower() == QStringLiteral("wtp");
}

// A theme as the settings and the events name it: relative names are files of the Themes folder.
QString ThemePath(const QString &name)
{
    return PathRules::AbsolutePath(DataFolder::ProgramFolder() + QStringLiteral("/Themes/"), name,
                                   true);
}

bool SamePath(const QString &a, const QString &b)
{
    // Both paths are cleaned first, so "Themes/./A.kzt" matches "themes/a.KZT".
    return QDir::cleanPath(a).compare(QDir::cleanPath(b), Qt::CaseInsensitive) == 0;
}

// The event theme of a day that exists; a day number the month lacks has none.
QString EventTheme(const CalDate &date)
{
    // Guards the event lookup against impossible days: 30 February yields no theme rather than a
    // lookup.
    if (date.month < 1 || date.month > 12 || date.day > DaysInMonth(date.month, date.year))
        return QString();
    return EventList::instance().ThemeFor(date);
}

} // namespace

ThemeSelector &ThemeSelector::instance()
{
    std::unique_ptr<ThemeSelector> &selector = Instance();
    if (!selector)
        selector = std::make_unique<ThemeSelector>();
    return *selector;
}

void ThemeSelector::Destroy()
{
    Instance().reset();
}

void ThemeSelector::SetCalendarHooks(ShownMonth shownMonth, RefreshViews refresh)
{
    m_shownMonth = std::move(shownMonth);
    m_refresh = std::move(refresh);
}

bool ThemeSelector::ApplyMonthTheme(int reason)
{
    CalDate date = CalDate::Today();
    int month = 0;
    int year = 0;
    // When the calendar reports a month, the day stays -1 so SelectTheme puts today's day number
    // into that month.
    if (m_shownMonth && m_shownMonth(month, year))
        date = CalDate{-1, month, year};
    const bool loaded = SelectTheme(date, reason);
    // Views are redrawn only when a different theme actually loaded.
    if (loaded && m_refresh)
        m_refresh();
    return loaded;
}

QString ThemeSelector::LikelyBackground()
{
    const QString setting = IndicatedTheme(QLatin1String(DefaultTheme));
    if (ThemeType() != IndicatedMode || IsPack(setting))
        return {};
    // A private ThemeData reads the file, so TheTheme() stays untouched.
    ThemeData probe;
    if (!probe.LoadTheme(ThemePath(setting)))
        return {};
    return probe.bgImagePath();
}

bool ThemeSelector::SelectTheme(CalDate date, int reason)
{
    const bool random = ThemeType() == RandomMode;
    const QString setting = IndicatedTheme({});
    // Only a full selection reopens the pack the setting names, which picks up edits to it.
    if (reason == FullReason && IsPack(setting))
        OpenPack(setting);

    const CalDate today = CalDate::Today();
    if (date.day == -1)
        date.day = today.day;
    // Showing May while today is in March skips the event, weather, random and indicated themes;
    // only the pack's May entry is looked up.
    const bool skip =
        reason == BrowseReason && (date.month != today.month || date.year != today.year);

    QString chosen;
    if (!skip)
        chosen = EventTheme(date);

    WeatherThemeChooser &weather = TheTheme().weatherChooser();
    if (!skip && ThemeType() == WeatherMode && chosen.isEmpty()) {
        const int code = CurrentIconCode();
        // 0 (no weather feeds) and -1 give no weather theme, and the chooser then keeps its
        // previous code.
        if (code != 0 && code != -1) {
            weather.SetCode(code);
            chosen = weather.CurrentTheme();
        }
    } else {
        // The next weather report then counts as a change.
        weather.SetCode(-1);
    }

    if (skip || chosen.isEmpty())
        chosen = PackEntry(MonthEntry(date.month));

    if (!skip && chosen.isEmpty()) {
        if (random)
            chosen = TheTheme().RandomTheme();
        if (chosen.isEmpty())
            chosen = IndicatedTheme(QLatin1String(DefaultTheme));
    }

    const QString full = ThemePath(chosen);
    // A choice equal to the loaded path, ignoring case, reports no change and skips reloading.
    if (SamePath(full, TheTheme().path()))
        return false;
    if (TheTheme().LoadTheme(full)) {
        // Clearing the remembered failure means a later failure of the same file is logged again.
        m_missingTheme.clear();
        return true;
    }
    // A month without a pack entry names the pack's folder, which loads nothing by design.
    if (full.isEmpty() || QFileInfo(full).isDir())
        return false;
    return LoadDefaultFor(full);
}

bool ThemeSelector::LoadDefaultFor(const QString &missing)
{
    // A theme file that has gone (moved, deleted, on a disk not mounted) would leave the
    // calendar without a picture. The shipped theme stands in; the setting keeps naming the
    // user's file, which a later selection loads again once it is back.
    const QString fallback =
        PathRules::AbsolutePath(DataFolder::ProgramFolder(), QLatin1String(DefaultTheme), true);
    // When the default itself is missing, nothing can stand in.
    if (SamePath(missing, fallback))
        return false;
    // Logs only when the missing path differs from the last one, so repeated selections of one
    // missing file log once.
    if (!SamePath(missing, m_missingTheme)) {
        m_missingTheme = missing;
        AppLog::instance().Add(QStringLiteral("ThemeSelector::SelectTheme()"),
                               QStringLiteral("The theme \"%1\" could not be loaded; the default "
                                              "theme is shown until it is back.")
                                   .arg(QDir::toNativeSeparators(missing)));
    }
    if (SamePath(fallback, TheTheme().path()))
        return false;
    return TheTheme().LoadTheme(fallback);
}

QString ThemeSelector::MonthEntry(int month) const
{
    const QString name = DateTimeText::MonthName(month);
    if (name.isEmpty())
        return QString();
    // Without an open pack, or without a MONTH entry for this month's name, the result is empty.
    return m_pack ? m_pack->GetString(QStringLiteral("MONTH"), name, QString()) : QString();
}

bool ThemeSelector::OpenPack(const QString &path)
{
    if (path.isEmpty())
        return false;
    const QString full = PathRules::AbsolutePath(DataFolder::ProgramFolder(), path, true);
    // A pack that cannot be read leaves the open one as it was.
    auto pack = std::make_unique<SettingsFile>();
    if (!QFileInfo(full).isFile() || !pack->Load(full, false))
        return false;
    // m_packPath changes only together with a successful load.
    m_pack = std::move(pack);
    m_packPath = full;
    return true;
}

void ThemeSelector::ClosePack()
{
    m_pack.reset();
}

bool ThemeSelector::PackIsOpen() const
{
    return m_pack && !m_pack->SectionNames().isEmpty();
}

QString ThemeSelector::PackEntry(const QString &value) const
{
    if (PathRules::IsAbsolute(value))
        return value;
    QString rest = value;
    if (rest.startsWith(u'\\'))
        rest.remove(0, 1);
    // Keeps the pack path up to and including its last slash: for pack "D:/Packs/four.wtp" and
    // value "\Jan.kzt" the result is "D:/Packs/" followed by the normalized "Jan.kzt".
    const QString folder = m_packPath.left(m_packPath.lastIndexOf(u'/') + 1);
    return folder + PathRules::Normalized(rest);
}

int ThemeSelector::CurrentIconCode()
{
    if (!WeatherFeeds::exists())
        return 0;
    return DecimalPrefix(WeatherFeeds::instance().weatherData().iconNumber());
}
