#include "textfitting.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <QHash>

#include "app/appsettings.h"
#include "display/displayfont.h"
#include "display/fittingmemory.h"
#include "display/styledtext.h"
#include "display/themedata.h"

namespace {

const QString Arial = QStringLiteral("Arial");

// Finds the largest of start, start - step, ... (while above `floor`) at which `fits` holds,
// trying as few sizes as it can: every new size makes the font system load a new face, which on
// the first drawing costs far more than the measuring. A text grows about in proportion to its
// size, so `predicted` (where the text should just fit) is checked with its neighbours and the
// search walks on only while the answer is not yet bounded. Sizes grow monotonically, so this
// finds what a walk down from `start` would. Gives 0 when no size fits.
template <class Fits>
int LargestFitting(int start, int floor, int step, double predicted, Fits fits)
{
    if (start <= floor)
        return 0;
    const int last = (start - floor - 1) / step;
    const int from = std::clamp(int(std::ceil((start - predicted) / step - 1e-9)), 0, last);
    int size = start - from * step;
    if (fits(size)) {
        while (size + step <= start && fits(size + step))
            size += step;
        return size;
    }
    for (size -= step; size > floor; size -= step) {
        if (fits(size))
            return size;
    }
    return 0;
}

// How far a text measured at `measured` may grow into the box, as a factor.
double Growth(const QSizeF &measured, double boxWidth, double boxHeight)
{
    double factor = std::numeric_limits<double>::max();
    if (measured.width() > 0.0)
        factor = std::min(factor, boxWidth / measured.width());
    if (measured.height() > 0.0)
        factor = std::min(factor, boxHeight / measured.height());
    return factor;
}

// An earlier run's answer for `key`, when the sample measures at its size as it did then: the
// same fonts give the same answer. 0 otherwise.
template <class Measure> int Confirmed(const QString &key, Measure measure)
{
    const FittingMemory::Answer kept = FittingMemory::Kept(key);
    if (kept.points <= 0 || measure(kept.points) != kept.measured)
        return 0;
    FittingMemory::Remember(key, kept);
    return kept.points;
}

// The size for `key`: this run's answer, an earlier run's the fonts confirm, or the largest of
// start, start - step, ... above `floor` whose measure `fits`, searched from where `predict`
// puts it after measuring at `start`; `fallback` when none fits. Each size is measured once.
template <class Measure, class Fits, class Predict>
int FittedSize(const QString &key, int start, int floor, int step, int fallback, Measure measure,
               Fits fits, Predict predict)
{
    if (const int found = FittingMemory::Found(key))
        return found;
    if (start > floor) {
        if (const int kept = Confirmed(key, measure))
            return kept;
    }
    QHash<int, QSizeF> measured;
    auto measureOnce = [&](int points) {
        auto it = measured.constFind(points);
        if (it == measured.cend())
            it = measured.insert(points, measure(points));
        return *it;
    };
    const int size = start > floor
                         ? LargestFitting(start, floor, step, predict(measureOnce(start)),
                                          [&](int points) { return fits(measureOnce(points)); })
                         : 0;
    const FittingMemory::Answer answer = size > 0
                                             ? FittingMemory::Answer{size, measured.value(size)}
                                             : FittingMemory::Answer{fallback, {}};
    FittingMemory::Remember(key, answer);
    return answer.points;
}

} // namespace

int TextFitting::SampleSize(const QFont &face, int start, int end, const QString &sample,
                            int boxWidth, int boxHeight)
{
    const QString key = QStringLiteral("s%1/%2/%3/%4/%5/")
                            .arg(start)
                            .arg(end)
                            .arg(boxWidth)
                            .arg(boxHeight)
                            .arg(face.key()) +
                        sample;
    // A theme size below 21 would take the search under 1 point, which is no font at all.
    return FittedSize(
        key, start, std::max(end, 0), 5, std::max(end, 1),
        [&](int points) {
            return MeasureStyledText(sample, DisplayFont::WithPoints(face, points), 0.0, false);
        },
        [&](const QSizeF &size) { return size.width() <= boxWidth && size.height() <= boxHeight; },
        [&](const QSizeF &first) { return start * Growth(first, boxWidth, boxHeight); });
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
    constexpr int Smallest = 7;
    const int start = std::max(12, baseSize);
    const QString sixLines = QStringLiteral("I\nI\nI\nI\nI\nI");
    const QFont face(Arial);
    return FittedSize(
        QStringLiteral("c%1/%2/%3").arg(start).arg(boxWidth).arg(boxHeight), start, Smallest, 1,
        Smallest,
        [&](int points) {
            return MeasureStyledText(sixLines, DisplayFont::WithPoints(face, points), boxWidth,
                                     true);
        },
        [&](const QSizeF &size) { return size.height() <= boxHeight; },
        [&](const QSizeF &first) {
            return first.height() > 0.0 ? start * boxHeight / first.height() : double(start);
        });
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
