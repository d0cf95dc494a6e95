/*
 * Reads the theme path from the settings, with the default theme as the fallback value. If that
 * theme fails to load, it tries the default theme file under the program folder.
 */
#include "indicatedtheme.h"

#include "app/appsettings.h"
#include "app/datafolder.h"
#include "app/pathrules.h"
#include "display/themedata.h"

QString IndicatedTheme::Path()
{
    return AppSettings::instance().GetPath(QStringLiteral("General"), QStringLiteral("Theme"),
                                           QLatin1String(DefaultTheme));
}

bool IndicatedTheme::Load(ThemeData &theme)
{
    if (theme.LoadTheme(Path()))
        return true;
    // This second attempt also covers a settings path that names a missing or broken file.
    return theme.LoadTheme(
        PathRules::AbsolutePath(DataFolder::ProgramFolder(), QLatin1String(DefaultTheme), true));
}
