#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>

#include "display/areacache.h"
#include "display/moontable.h"
#include "display/picture.h"

// What the calendar renderer keeps between drawings.
struct CalendarState
{
    int shownMonth = 1;
    int shownYear = 2000;
    // 0 to 36, or -1 for none.
    int selectedCell = -1;
    // The cell last right-clicked, the target of the cell menu; -1 for none.
    int menuCell = -1;
    // Calendar/Forecast, Calendar/Reminders, Calendar/MoonPhases.
    bool showForecasts = true;
    bool showReminders = true;
    bool showMoonPhases = true;

    // The theme's background picture (its base colour went to the theme).
    Picture background;
    // The last finished drawing, without the hover box.
    AreaCache cache;
    // The month's pixels (in `cache`'s pixels) where the selection's frame and the details pane
    // are drawn over it, so a new selection puts them back and draws only itself again.
    QList<AreaCache> underSelection;
    bool selectionDrawn = false;

    // Where the header's parts were last drawn, for clicks.
    QRect monthTextRect;
    QRect yearTextRect;
    QRect prevMiniRect;
    QRect nextMiniRect;
    QRect detailsPaneRect;

    QString hoverText;
    // Measured at the next drawing; empty until then.
    QRect hoverRect;
    bool hoverWrap = false;
    QPoint hoverAt;
    QPoint lastMouse{-1, -1};

    MoonTable moonTable;
};
