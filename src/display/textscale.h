#pragma once

#include <QString>

// The text size: one of seven steps chosen by the user, and while printing the factor from
// screen pixels to page pixels. B is the base text size in points, Bpx the same in pixels.
class TextScale
{
public:
    static constexpr int StepCount = 7;
    static constexpr int DefaultStep = 3;

    static TextScale &instance();

    int step() const { return m_step; }
    // Any number is kept (it is what the settings file holds); sizes treat a step outside 0 to 6
    // as the default step.
    void SetStep(int step) { m_step = step; }
    // General/FontSize of the program settings.
    void LoadStep();
    void StoreStep() const;

    // While printing, texts grow by (pageRight - pageLeft) / screenWidth.
    void BeginPrinting(int pageLeft, int pageRight, int screenWidth);
    void EndPrinting();
    bool printing() const { return m_printing; }
    int pageLeft() const { return m_pageLeft; }
    int pageRight() const { return m_pageRight; }

    double Scale() const;
    int BaseSize() const;
    int BasePixels() const;

    static int StepPoints(int step);
    // "xx-small" to "xx-large"; "medium" outside 0 to 6.
    static QString StepName(int step);
    // "Smallest" to "Largest" for the Text Size menu; empty outside 0 to 6.
    static QString MenuText(int step);

private:
    int m_step = DefaultStep;
    bool m_printing = false;
    int m_pageLeft = 0;
    int m_pageRight = 0;
    int m_screenWidth = 0;
};
