/*
 * Starts each face at the clock's local time; SetColours stores both colours.
 */
#include "clockface.h"

#include "app/clock.h"

ClockFace::ClockFace()
    : m_time(Clock::instance().nowLocal().time())
{}

void ClockFace::SetColours(Colour on, Colour off)
{
    m_onColour = on;
    m_offColour = off;
}
