/*
 * Keeps one shared text-size step and the print factor: the step is read from and written to
 * General/FontSize, BeginPrinting and EndPrinting bracket a printout, and BaseSize multiplies the
 * step's points by Scale, so every size taken between those two calls grows with the page. A step
 * outside the table reads as the default step for sizes and names, and as an empty menu text.
 */
#include "textscale.h"

#include <array>

#include "app/appsettings.h"
#include "display/displayfont.h"

namespace {

struct Step
{
    const char *menu;
    const char *name;
    int points;
};

constexpr std::array<Step, TextScale::StepCount> Steps = {{
    {"Smallest", "xx-small", 7},
    {"Smaller", "x-small", 8},
    {"Small", "small", 10},
    {"Medium", "medium", 12},
    {"Large", "large", 14},
    {"Larger", "x-large", 18},
    {"Largest", "xx-large", 24},
}};

bool IsStep(int step)
{
    return step >= 0 && step < TextScale::StepCount;
}

} // namespace

TextScale &TextScale::instance()
{
    static TextScale scale;
    return scale;
}

void TextScale::LoadStep()
{
    m_step = AppSettings::instance().GetInt(QStringLiteral("General"), QStringLiteral("FontSize"),
                                            DefaultStep);
}

void TextScale::StoreStep() const
{
    AppSettings::instance().SetInt(QStringLiteral("General"), QStringLiteral("FontSize"), m_step);
}

void TextScale::BeginPrinting(int pageLeft, int pageRight, int screenWidth)
{
    m_printing = true;
    m_pageLeft = pageLeft;
    m_pageRight = pageRight;
    m_screenWidth = screenWidth;
}

void TextScale::EndPrinting()
{
    m_printing = false;
}

double TextScale::Scale() const
{
    // A screen of no width would make every text infinitely large: print at screen size.
    if (!m_printing || m_screenWidth <= 0)
        return 1.0;
    // A page from 100 to 2500 on a 1200-pixel screen gives 2400 / 1200 = 2.0.
    return double(m_pageRight - m_pageLeft) / m_screenWidth;
}

int TextScale::BaseSize() const
{
    // Truncated: 12 points at a scale of 1.55 give 18, not 18.6.
    return static_cast<int>(StepPoints(m_step) * Scale());
}

int TextScale::BasePixels() const
{
    return DisplayFont::PointsToPixels(BaseSize());
}

int TextScale::StepPoints(int step)
{
    return Steps[IsStep(step) ? step : DefaultStep].points;
}

QString TextScale::StepName(int step)
{
    return QLatin1String(Steps[IsStep(step) ? step : DefaultStep].name);
}

QString TextScale::MenuText(int step)
{
    return IsStep(step) ? QLatin1String(Steps[step].menu) : QString();
}
