/*
 * Collects what the weather pages need from the settings, the program-wide icon set and the
 * program folder into one PageContext. FolderUrl turns each folder into a file URL the pages can
 * use in attributes and CSS strings.
 */
#include "weather/pagecontext.h"

#include <QDir>
#include <QUrl>

#include "app/appsettings.h"
#include "app/datafolder.h"
#include "weather/weathericonset.h"
#include "weather/weatherlinks.h"
#include "weather/weathersource.h"

PageContext PageContext::FromSettings(const PageTheme &theme, const QString &fontSize)
{
    PageContext context;
    context.theme = theme;
    context.fontSize = fontSize;
    WeatherIconSet &icons = WeatherIconSet::instance();
    context.icons32Dir = FolderUrl(icons.folder32());
    context.icons64Dir = FolderUrl(icons.folder64());
    context.iconExtension = icons.extension();
    context.logoDir = FolderUrl(DataFolder::ProgramFolder() + QStringLiteral("/Images/Logo/"));
    context.providerSite = WeatherLinks::ProviderSite();
    context.providerName = WeatherLinks::ProviderName();
    const AppSettings &settings = AppSettings::instance();
    const QString section = QStringLiteral("Weather");
    context.locId = settings.GetString(section, QStringLiteral("LocId"));
    // Defaults to "0" when nothing is stored; the text is kept as stored and is not converted.
    context.metric = settings.GetString(section, QStringLiteral("Metric"), QStringLiteral("0"));
    context.live = WeatherSource::IsLive();
    return context;
}

QString PageContext::FolderUrl(const QString &folder)
{
    if (folder.isEmpty())
        return {};
    QString url = QUrl::fromLocalFile(QDir::cleanPath(folder)).toString(QUrl::FullyEncoded);
    // Pages put folders into CSS strings too, where a quote would end the string.
    url.replace(u'\'', QStringLiteral("%27"));
    // The trailing "/" lets pages add a file name directly after the folder.
    if (!url.endsWith(u'/'))
        url += u'/';
    return url;
}
