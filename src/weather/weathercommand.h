#pragma once

class QIODevice;

// "tovalo --weather [--json]": fetches the weather for the stored place from the live services
// and prints the current conditions, the forecast days and the active alerts, as text or as one
// JSON document (UTF-8, numbers as numbers, units named). It reads the settings only and writes
// nothing but to `out` and `err`: the feeds and their caches are left alone.
class WeatherCommand
{
public:
    static constexpr char Switch[] = "weather";
    static constexpr int ExitFailed = 1;
    static constexpr int ExitNoLocation = 2;

    // The process's exit code: 0, 2 without a place, 1 when the service cannot be reached or
    // answers with an error (the reason on `err`).
    static int Run(bool json, QIODevice &out, QIODevice &err);
};
