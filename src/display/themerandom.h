#pragma once

#include <functional>

// The pseudo-random numbers of the theme choices (random themes, several weather themes of one
// number). Seeded from the program clock on first use; tests fix the sequence.
class ThemeRandom
{
public:
    // A non-negative number.
    static unsigned Next();
    // An index below count (0 when count is 0 or less): the next number modulo count.
    static int Pick(int count);
    // Tests give their own sequence; an empty function goes back to the seeded generator.
    static void setSourceForTests(std::function<unsigned()> source);
};
