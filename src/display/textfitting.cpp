#include "textfitting.h"

#include <algorithm>

#include "app/appsettings.h"
#include "display/displayfont.h"
#include "display/styledtext.h"
#include "display/themedata.h"

namespace {

const QString Arial = QStringLiteral("Arial");

bool SampleFits(const QFont &face, int points, const QString &sample, int boxWidth, int boxHeight)
{
    const QSizeF size =
        MeasureStyledText(sample, DisplayFont::WithPoints(face, points), 0.0, false);
    return size.width() <= boxWidth && size.height() <= boxHeight;
}

} // namespace

int TextFitting::SampleSize(const QFont &face, int start, int end, const QString &sample,
                            int boxWidth, int boxHeight)
{
    // A theme size below 21 would take the search under 1 point, which is no font at all.
    for (int size = start; size > end && size >= 1; size -= 5) {
        if (SampleFits(face, size, sample, boxWidth, boxHeight))
            return size;
    }
    return std::max(end, 1);
}

int TextFitting::MonthSize(const ThemeData &theme, int headerWidth, int headerHeight, bool printing)
{
    const int height = printing ? headerHeight : int(headerHeight / 1.3333);
    return SampleSize(QFont(theme.monthFont().left(DisplayFont::MaxFaceLength)),
                      theme.monthSize() + 80, theme.monthSize() - 20, QStringLiteral("September"),
                      headerWidth, height);
}

int TextFitting::YearSize(const ThemeData &theme, int boxWidth, int boxHeight)
{
    return SampleSize(QFont(theme.yearFont().left(DisplayFont::MaxFaceLength)),
                      theme.yearSize() + 80, theme.yearSize() - 20, QStringLiteral("2222"),
                      boxWidth, boxHeight);
}

int TextFitting::SmallCalendarSize(int baseSize, int boxWidth, int boxHeight)
{
    const QString sixLines = QStringLiteral("I\nI\nI\nI\nI\nI");
    const QFont face(Arial);
    constexpr int Smallest = 7;
    for (int size = std::max(12, baseSize); size > Smallest; --size) {
        const QSizeF laid =
            MeasureStyledText(sixLines, DisplayFont::WithPoints(face, size), boxWidth, true);
        if (laid.height() <= boxHeight)
            return size;
    }
    return Smallest;
}

QFont TextFitting::SmallCalendarFont(int baseSize, int boxWidth, int boxHeight)
{
    return DisplayFont::Make(Arial, SmallCalendarSize(baseSize, boxWidth, boxHeight));
}

int TextFitting::HoverFontSize(int baseSize)
{
    return HoverFontSize(baseSize, AppSettings::instance().GetInt(QStringLiteral("Calendar"),
                                                                  QStringLiteral("PopupFontSize"),
                                                                  DefaultPopupFontSize));
}

int TextFitting::HoverFontSize(int baseSize, int setting)
{
    if (setting == 0)
        return 0;
    // A negative size is no size: such a value counts as the default.
    if (setting == DefaultPopupFontSize || setting < 0)
        return std::max(baseSize, 12);
    return setting;
}

QFont TextFitting::BaseFont(int baseSize)
{
    return DisplayFont::Make(Arial, baseSize, true);
}
