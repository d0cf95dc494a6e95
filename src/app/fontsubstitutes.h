#pragma once

// The designed font faces are kept by name in themes and code. Where fontconfig has no
// metric-compatible face for one, a close installed face stands in for it program-wide.
class FontSubstitutes
{
public:
    static void Install();
};
