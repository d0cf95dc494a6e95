/*
 * Builds a TextStyle for each role from the theme's colour slots, fonts and outline colour and
 * from the base size B of the text scale. Smooth styles carry the theme's outline colour and plain
 * ones have none. The cell roles also get a fitting range in tenths of a point, from about B down
 * to a floor that rises with the text-size step.
 */
#include "textstyles.h"

#include <algorithm>

#include "display/colourslots.h"
#include "display/displayfont.h"
#include "display/textfitting.h"
#include "display/textscale.h"
#include "display/themedata.h"

namespace {

const QString Arial = QStringLiteral("Arial");

TextStyle Smooth(const QFont &font, Colour colour, const ThemeData &theme)
{
    TextStyle style;
    style.font = font;
    style.colour = colour;
    style.outline = theme.OutlineColour();
    style.smooth = true;
    return style;
}

TextStyle Plain(const QFont &font, Colour colour)
{
    TextStyle style;
    style.font = font;
    style.colour = colour;
    style.smooth = false;
    return style;
}

// Same rule as TextScale: a step outside 0 to 6 counts as the default step 3.
int ClampedStep(int step)
{
    return (step >= 0 && step < TextScale::StepCount) ? step : TextScale::DefaultStep;
}

} // namespace

int TextStyles::EventsSmallest(int step)
{
    step = ClampedStep(step);
    // Steps 0 to 3 give 3 to 6 points; above that the floor trails the step table by four, so step
    // 5 gives StepPoints(1) = 8 and step 6 gives 10.
    return step <= 3 ? step + 3 : TextScale::StepPoints(step - 4);
}

int TextStyles::NotesSmallest(int step)
{
    step = ClampedStep(step);
    // Steps 0 to 2 give 7 points; above that the table two steps down applies, so step 4 gives 10
    // and step 6 gives 14.
    return step <= 2 ? 7 : TextScale::StepPoints(step - 2);
}

TextStyle TextStyles::For(TextRole role, const ThemeData &theme, const TextScale &scale,
                          const QFont &current)
{
    const int b = scale.BaseSize();
    auto slot = [&theme](int n) { return theme.SlotColour(n); };

    switch (role) {
    case TextRole::MonthName: {
        TextStyle style = Smooth(DisplayFont::Make(theme.monthFont(), theme.monthSize()),
                                 slot(ColourSlot::MonthColor), theme);
        style.align = TextAlign::Centre;
        return style;
    }
    case TextRole::Year: {
        TextStyle style = Smooth(DisplayFont::Make(theme.yearFont(), theme.yearSize()),
                                 slot(ColourSlot::YearColor), theme);
        style.align = TextAlign::Centre;
        return style;
    }
    case TextRole::SmallCalendarTitle:
        return Smooth(current, slot(ColourSlot::MiniColor), theme);
    case TextRole::SmallCalendarDays:
        return Plain(current, slot(ColourSlot::MiniDaysColor));
    case TextRole::WeekdayNames: {
        // Over a coloured row the names are plain; over the picture they are smooth.
        const bool smooth = slot(ColourSlot::DowBackColor) == NoColour;
        TextStyle style = smooth ? Smooth(current, slot(ColourSlot::DowTextColor), theme)
                                 : Plain(current, slot(ColourSlot::DowTextColor));
        style.align = TextAlign::Centre;
        return style;
    }
    case TextRole::DayNumber:
        return Smooth(current, slot(ColourSlot::CurMonthColor), theme);
    case TextRole::CellEvents: {
        TextStyle style = Smooth(DisplayFont::Make(theme.eventsFont(), theme.eventsSize()),
                                 slot(ColourSlot::EventsColor), theme);
        style.lineAlign = LineAlign::Centre;
        // With B = 12 at step 3 the range is 120 down to 60 tenths, 12 to 6 points.
        style.largest = b * 10;
        style.smallest = EventsSmallest(scale.step()) * 10;
        return style;
    }
    case TextRole::CellForecast: {
        TextStyle style = Smooth(current, slot(ColourSlot::ForecastColor), theme);
        style.lineAlign = LineAlign::Bottom;
        style.noWrap = true;
        const int from = std::min(b, 14);
        if (scale.printing()) {
            const double s = scale.Scale();
            // With b = 24 and a scale of 2.0, from is 14, so the range is 280 down to 80 tenths.
            style.largest = int(s * from) * 10;
            style.smallest = int(s * 4) * 10;
        } else {
            style.largest = from * 10;
            style.smallest = 4 * 10;
        }
        return style;
    }
    case TextRole::CellNote: {
        TextStyle style = Plain(DisplayFont::Make(Arial, b), slot(ColourSlot::NotesColor));
        style.largest = b * 10;
        style.smallest = NotesSmallest(scale.step()) * 10;
        return style;
    }
    case TextRole::DetailsDate:
        return Smooth(current, slot(ColourSlot::NotesDateColor), theme);
    case TextRole::DetailsEvents:
        return Smooth(DisplayFont::Make(Arial, b), slot(ColourSlot::EventsColor), theme);
    case TextRole::DetailsNotes:
        return Smooth(DisplayFont::Make(Arial, b), slot(ColourSlot::NotesColor), theme);
    case TextRole::DetailsReminders:
        return Smooth(DisplayFont::Make(Arial, b), slot(ColourSlot::RemindTickColor), theme);
    case TextRole::DetailsWeather:
        return Smooth(DisplayFont::Make(Arial, std::clamp(b, 10, 12), true),
                      slot(ColourSlot::NotesWxColor), theme);
    case TextRole::HoverBox:
        // HoverFontSize gives 0 when the hover box is off; max keeps the font at 1 point even
        // then.
        return Plain(DisplayFont::Make(Arial, std::max(1, TextFitting::HoverFontSize(b))), 0);
    }
    // Reached only for a value outside the enum, and gives a default style.
    return {};
}
