/*
 * A widget that draws a clock through a face object, digital or analog, whose type is first read
 * from settings. Every setter goes through Face(), which makes the face on first use. Face() also
 * gives the new face the 24-hour flag and the background kept in the widget, so both survive
 * SetType replacing the face.
 */
#include "ctrlclock.h"

#include <QPainter>
#include <QTime>

#include "app/appsettings.h"
#include "display/analogface.h"
#include "display/digitalface.h"

CtrlClock::CtrlClock(QWidget *parent)
    : QWidget(parent)
    , m_clockType(AppSettings::instance().GetInt(QStringLiteral("General"), QStringLiteral("Clock"),
                                                 Analog))
{
    setObjectName(QStringLiteral("clock"));
}

CtrlClock::~CtrlClock() = default;

ClockFace &CtrlClock::Face()
{
    if (!m_face) {
        if (m_clockType == Digital)
            m_face = std::make_unique<DigitalFace>();
        else
            m_face = std::make_unique<AnalogFace>();
        m_face->Set24Hour(m_use24Hour);
        m_face->SetBackgroundSource(m_background);
    }
    return *m_face;
}

void CtrlClock::SetType(int type)
{
    if (type == m_clockType)
        return;
    // Colours and time are read from the old face before it is reset, because the new face starts
    // without them.
    const Colour on = Face().onColour();
    const Colour off = Face().offColour();
    const QTime shown = Face().time();
    m_face.reset();
    m_clockType = type;
    // When both colours are NoColour, the new face keeps its own default colours.
    if (on != NoColour || off != NoColour)
        Face().SetColours(on, off);
    Face().SetTime(shown);
    Face().MarkDirty();
    update();
}

void CtrlClock::Set24Hour(bool flag)
{
    m_use24Hour = flag;
    Face().Set24Hour(flag);
}

void CtrlClock::SetTime(const QTime &time)
{
    Face().SetTime(time);
}

void CtrlClock::SetColours(Colour on, Colour off)
{
    Face().SetColours(on, off);
}

void CtrlClock::SetBackgroundSource(const Picture *holder)
{
    m_background = holder;
    Face().SetBackgroundSource(holder);
}

void CtrlClock::MarkDirty()
{
    Face().MarkDirty();
    update();
}

void CtrlClock::Recreate()
{
    Face().Recreate();
    update();
}

QString CtrlClock::TimeText()
{
    return Face().TimeText();
}

void CtrlClock::Render(QPainter &painter)
{
    // The face is given the parent's width as well as its own rect. Without a parent, the
    // control's own width is passed instead.
    const int parentWidth = parentWidget() ? parentWidget()->width() : width();
    Face().Paint(painter, rect(), parentWidth);
}

void CtrlClock::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    Render(painter);
}
