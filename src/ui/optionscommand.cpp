/*
 * Runs the options sheet and, once it closes with OK, brings the program in line with what its
 * pages stored. Run builds the sheet, hands the Desklet page the preview and restore hooks kept in
 * one static DeskletHooks, and calls Refresh only on OK. Refresh reads each page's changed flags
 * and does the matching work: it saves settings, reapplies the theme, clears weather icons,
 * redraws the calendar, updates the desklet and tray, re-registers hot keys and asks for new
 * weather. SetDeskletHooks has to run before Run, because Run passes the hooks to the page as it
 * builds the sheet.
 */
#include "ui/optionscommand.h"

#include "app/appconstants.h"
#include "app/appsettings.h"
#include "app/notifications.h"
#include "display/themeselector.h"
#include "display/widgets/ctrlclock.h"
#include "display/widgets/viewcalendar.h"
#include "ui/dlgoptions.h"
#include "ui/globalhotkeys.h"
#include "ui/mainframe.h"
#include "ui/pageoptionsdesklet.h"
#include "ui/pageoptionsgeneral.h"
#include "ui/pageoptionsgraphics.h"
#include "ui/pageoptionshotkeys.h"
#include "ui/pageoptionsreminder.h"
#include "ui/pageoptionsthemes.h"
#include "ui/pageoptionstrayicon.h"
#include "ui/pageoptionstrayinfo.h"
#include "ui/pageoptionstraytips.h"
#include "ui/pageoptionsweather.h"
#include "ui/pageoptionsweathericons.h"
#include "ui/viewnavigation.h"
#include "ui/viewweather.h"
#include "weather/weathericoncache.h"
#include "weather/widgets/ctrayicon.h"

namespace {

// A function-local static gives one set of hooks for the whole program, built on first use, so no
// order of static initialisation matters.
OptionsCommand::DeskletHooks &Desklet()
{
    static OptionsCommand::DeskletHooks hooks;
    return hooks;
}

// An empty std::function is skipped here, so an unset desklet hook does nothing instead of
// throwing std::bad_function_call.
void Call(const std::function<void()> &hook)
{
    if (hook)
        hook();
}

} // namespace

void OptionsCommand::SetDeskletHooks(DeskletHooks hooks)
{
    Desklet() = std::move(hooks);
}

bool OptionsCommand::Run(MainFrame &frame)
{
    DlgOptions sheet(&frame);
    // setPreview and setRestore take their hooks by value, so hooks set after this point do not
    // reach this sheet.
    sheet.desklet()->setPreview(Desklet().preview);
    sheet.desklet()->setRestore(Desklet().restore);
    // Any result other than Accepted returns at once, and Refresh does not run.
    if (sheet.exec() != QDialog::Accepted)
        return false;
    Refresh(frame, sheet);
    return true;
}

void OptionsCommand::Refresh(MainFrame &frame, const DlgOptions &sheet)
{
    // The pages have stored their values; the file is written when anything changed.
    AppSettings &settings = AppSettings::instance();
    // The file is saved once, and only when some page's write actually changed a stored value.
    if (settings.changed())
        settings.Save();

    if (sheet.themes()->changed())
        ThemeSelector::instance().ApplyMonthTheme(ThemeSelector::FullReason);

    // This flag is kept because changed weather icons also force the calendar redraw further down.
    const bool icons = sheet.weatherIcons()->changed();
    if (icons) {
        WeatherIconCache::instance().reset();
        frame.navigationPane()->RefreshWeather();
        Call(Desklet().refreshWeather);
    }

    ViewCalendar &calendar = *frame.calendarView();
    // A graphics change takes the heavier path, reloading the theme before redrawing. Otherwise
    // there is only a redraw, and only when icons, reminders or the moon time zone changed. For
    // example, if only the reminder page changed, Refresh() runs once and ReloadTheme does not
    // run.
    if (sheet.graphics()->changed()) {
        // The quality also decides how the background is stretched.
        calendar.ReloadTheme();
        calendar.Refresh();
    } else if (icons || sheet.reminder()->changed() || sheet.general()->moonChanged()) {
        calendar.Refresh();
    }

    // The clock face follows the drawing quality.
    frame.navigationPane()->clock()->Recreate();

    if (sheet.desklet()->changed())
        Call(Desklet().reload);

    // This runs only when the Enabled switch changed. The stored value is read back, with a
    // missing key counting as 1, which shows the icon.
    if (sheet.trayIcon()->enabledChanged()) {
        if (settings.GetInt(QStringLiteral("TrayIcon"), QStringLiteral("Enabled"), 1) != 0)
            frame.trayIcon().Show();
        else
            frame.trayIcon().Hide();
    }
    if (sheet.trayInfo()->changed() || sheet.trayTips()->changed())
        frame.UpdateTrayTip();

    // Hot keys are registered again on every OK, whether or not the Hot Keys page changed.
    frame.hotKeys().RegisterFromSettings();

    const PageOptionsWeather &weather = *sheet.weather();
    if (weather.changed())
        frame.weatherView()->updateLinkButtons();
    if (weather.updateTimeChanged())
        frame.navigationPane()->RestartWeatherTimer();
    // The stored weather carries the other units or comes from the other source.
    if (weather.metricChanged() || weather.sourceChanged())
        Notifications::instance().postCommand(CommandId::UpdateWeather);
    // This runs on every OK as the last step, after all the other refreshes.
    frame.UpdateCommandStates();
}
