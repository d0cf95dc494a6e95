#pragma once

// A program-wide replaceable object: the real implementation until a test installs its own.
template <typename Interface, typename Default> class Seam
{
public:
    static Interface &get() { return s_current ? *s_current : defaultInstance(); }
    // nullptr goes back to the real implementation. The caller keeps ownership.
    static void set(Interface *replacement) { s_current = replacement; }

private:
    static Default &defaultInstance()
    {
        static Default instance;
        return instance;
    }
    static inline Interface *s_current = nullptr;
};
