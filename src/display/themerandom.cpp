/*
 * Serves theme choices from a Mersenne Twister seeded from the clock, or from a function that
 * tests install; Next checks for that function on every call.
 */
#include "themerandom.h"

#include <random>

#include "app/clock.h"

namespace {

std::function<unsigned()> &TestSource()
{
    static std::function<unsigned()> source;
    return source;
}

std::mt19937 &Generator()
{
    // Seeded once, on first use, from the UTC milliseconds truncated to the generator's word.
    static std::mt19937 generator(
        static_cast<std::mt19937::result_type>(Clock::instance().nowUtc().toMSecsSinceEpoch()));
    return generator;
}

} // namespace

unsigned ThemeRandom::Next()
{
    if (TestSource())
        return TestSource()();
    return static_cast<unsigned>(Generator()());
}

int ThemeRandom::Pick(int count)
{
    if (count <= 0)
        return 0;
    return static_cast<int>(Next() % static_cast<unsigned>(count));
}

void ThemeRandom::setSourceForTests(std::function<unsigned()> source)
{
    TestSource() = std::move(source);
}
