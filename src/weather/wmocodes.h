#pragma once

#include <QList>
#include <QString>

// The WMO weather codes the live forecast sends, as the icon numbers the shipped icon sets draw
// (day and night apart) and as condition texts.
class WmoCodes
{
public:
    // Every code the table knows, ascending.
    static QList<int> Codes();
    static bool IsKnown(int code);
    // The icon number (1 to 44); -1 for an unknown code.
    static int IconNumber(int code, bool day);
    // "Partly cloudy"; empty for an unknown code.
    static QString Text(int code);
    // Thunderstorm codes: the forecast days' thunderstorm chance follows them.
    static bool IsThunderstorm(int code);
};
