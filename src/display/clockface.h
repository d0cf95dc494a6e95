#pragma once

#include <QString>
#include <QTime>

#include "app/colour.h"

class Picture;
class QPainter;
class QRect;

// What the clock control draws: the time it was last given, in an analog or a digital face.
// Painting is a function of the painter and the face's state, so it draws on a widget or into a
// picture alike.
class ClockFace
{
public:
    static constexpr Colour DefaultOnColour = MakeColour(0x00, 0xB0, 0x00);
    static constexpr Colour DefaultOffColour = MakeColour(0x00, 0x36, 0x00);

    virtual ~ClockFace() = default;

    virtual void MarkDirty() {}
    virtual void Recreate() {}
    virtual void SetColours(Colour on, Colour off);
    // Changes once per shown unit (a second for the analog face, a minute for the digital one);
    // callers compare it with the text before to know when to redraw.
    virtual QString TimeText() const = 0;
    // client is the control's rectangle; parentWidth the width of the window it sits in.
    virtual void Paint(QPainter &painter, const QRect &client, int parentWidth) const = 0;
    // The picture behind the control; while it holds nothing the analog face draws nothing.
    virtual void SetBackgroundSource(const Picture *) {}

    void SetTime(const QTime &time) { m_time = time; }
    void Set24Hour(bool flag) { m_use24Hour = flag; }

    const QTime &time() const { return m_time; }
    bool use24Hour() const { return m_use24Hour; }
    Colour onColour() const { return m_onColour; }
    Colour offColour() const { return m_offColour; }

protected:
    ClockFace();

private:
    QTime m_time;
    bool m_use24Hour = false;
    Colour m_onColour = DefaultOnColour;
    Colour m_offColour = DefaultOffColour;
};
