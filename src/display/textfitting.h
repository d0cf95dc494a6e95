#pragma once

#include <QFont>
#include <QString>

class ThemeData;

// Font sizes that depend on the space available: month and year by a sample text, the small
// calendars by six lines, the hover box by its setting. Sizes are in points.
class TextFitting
{
public:
    // From `start` down in steps of 5 points while above `end`, the first size at which the
    // sample is neither wider nor higher than the box; `end` when none is. Never below 1.
    static int SampleSize(const QFont &face, int start, int end, const QString &sample,
                          int boxWidth, int boxHeight);
    // The month name's box is the header's width by its height / 1.3333 (all of it on paper).
    static int MonthSize(const ThemeData &theme, int headerWidth, int headerHeight, bool printing);
    static int YearSize(const ThemeData &theme, int boxWidth, int boxHeight);

    // Arial from max(12, B) down to 7, the first size at which six lines fit the box's height.
    static int SmallCalendarSize(int baseSize, int boxWidth, int boxHeight);
    static QFont SmallCalendarFont(int baseSize, int boxWidth, int boxHeight);

    // Calendar/PopupFontSize: 999 is B but at least 12, 0 is no hover box (0 is returned).
    static int HoverFontSize(int baseSize);
    static int HoverFontSize(int baseSize, int setting);
    static constexpr int DefaultPopupFontSize = 999;

    // Arial, bold, size B.
    static QFont BaseFont(int baseSize);
};
