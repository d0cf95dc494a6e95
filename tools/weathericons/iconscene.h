#pragma once

#include <QList>
#include <QPointF>

// What one weather icon shows, in a 100 by 100 unit square; the painter decides how it looks.
struct IconScene
{
    enum class Body
    {
        None,
        Sun,
        Moon,
    };
    enum class Shade
    {
        Light, // fair-weather cloud
        Grey,  // overcast
        Dark,  // storm
    };
    enum class Fall
    {
        None,
        Drops,    // rain: `amount` drops
        Flakes,   // snow: `amount` flakes
        Mixed,    // rain and snow alternating
        Sleet,    // drops and ice pellets
        Freezing, // drops with icicles under the cloud
        Icicles,  // ice: icicles only
    };
    enum class Thermometer
    {
        None,
        Hot,
        Cold,
    };

    struct Cloud
    {
        QPointF centre;
        double width = 60;
        Shade shade = Shade::Light;
    };

    Body body = Body::None;
    QPointF bodyCentre{50, 50};
    double bodyRadius = 22;
    bool rays = true; // a sun with rays; a peeking sun has shorter ones
    bool stars = false;
    QList<Cloud> clouds; // back to front
    Fall fall = Fall::None;
    int amount = 0;
    double fallTop = 66;
    bool bolt = false;
    bool fog = false;
    bool haze = false;
    bool wind = false;
    Thermometer thermometer = Thermometer::None;
    bool unknown = false; // icon numbers the provider does not use
};

// The scene of a provider icon number (1 to 44); numbers without a meaning get `unknown`.
IconScene SceneForIcon(int number);
