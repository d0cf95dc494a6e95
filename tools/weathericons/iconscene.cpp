#include "iconscene.h"

namespace {

using Body = IconScene::Body;
using Shade = IconScene::Shade;
using Fall = IconScene::Fall;

IconScene Clear(Body body)
{
    IconScene s;
    s.body = body;
    s.bodyCentre = {50, 50};
    s.bodyRadius = body == Body::Moon ? 30 : 23;
    s.stars = body == Body::Moon;
    return s;
}

IconScene MostlyClear(Body body)
{
    IconScene s;
    s.body = body;
    s.bodyCentre = {42, 40};
    s.bodyRadius = body == Body::Moon ? 27 : 21;
    s.stars = body == Body::Moon;
    s.clouds = {{{66, 74}, 50, Shade::Light}};
    return s;
}

IconScene Partly(Body body)
{
    IconScene s;
    s.body = body;
    s.bodyCentre = {38, 36};
    s.bodyRadius = body == Body::Moon ? 25 : 19;
    s.clouds = {{{58, 68}, 70, Shade::Light}};
    return s;
}

IconScene Intermittent(Body body)
{
    IconScene s;
    s.body = body;
    s.bodyCentre = {34, 32};
    s.bodyRadius = body == Body::Moon ? 23 : 17;
    s.clouds = {{{72, 44}, 46, Shade::Light}, {{46, 72}, 64, Shade::Light}};
    return s;
}

IconScene MostlyCloudy(Body body)
{
    IconScene s;
    s.body = body;
    s.bodyCentre = {30, 30};
    s.bodyRadius = body == Body::Moon ? 21 : 16;
    s.rays = false;
    s.clouds = {{{56, 62}, 84, Shade::Light}};
    return s;
}

// A cloud (or two) high in the picture with something falling below it.
IconScene Falling(Body body, Shade shade, Fall fall, int amount, bool bolt)
{
    IconScene s;
    s.fall = fall;
    s.amount = amount;
    s.bolt = bolt;
    s.fallTop = 64;
    const Shade back = shade == Shade::Light ? Shade::Grey : Shade::Dark;
    switch (body) {
    case Body::None:
        s.clouds = {{{66, 30}, 54, back}, {{46, 42}, 80, shade}};
        break;
    default:
        s.body = body;
        s.bodyCentre = {30, 24};
        s.bodyRadius = body == Body::Moon ? 20 : 15;
        s.rays = false;
        s.clouds = {{{56, 42}, 82, shade}};
        break;
    }
    return s;
}

// A sun or moon beside a smaller cloud, something falling below.
IconScene PartlyFalling(Body body, Shade shade, Fall fall, int amount, bool bolt)
{
    IconScene s;
    s.body = body;
    s.bodyCentre = {34, 28};
    s.bodyRadius = body == Body::Moon ? 23 : 18;
    s.clouds = {{{60, 46}, 72, shade}};
    s.fall = fall;
    s.amount = amount;
    s.bolt = bolt;
    s.fallTop = 66;
    return s;
}

} // namespace

IconScene SceneForIcon(int number)
{
    IconScene s;
    switch (number) {
    case 1: // sunny
        return Clear(Body::Sun);
    case 2: // mostly sunny
        return MostlyClear(Body::Sun);
    case 3: // partly sunny
        return Partly(Body::Sun);
    case 4: // intermittent clouds
        return Intermittent(Body::Sun);
    case 5: // hazy sunshine
        s = Clear(Body::Sun);
        s.bodyCentre = {50, 40};
        s.bodyRadius = 20;
        s.haze = true;
        return s;
    case 6: // mostly cloudy
        return MostlyCloudy(Body::Sun);
    case 7: // cloudy
        s.clouds = {{{64, 40}, 60, Shade::Grey}, {{44, 60}, 78, Shade::Light}};
        return s;
    case 8: // dreary, overcast
        s.clouds = {{{62, 36}, 64, Shade::Dark}, {{42, 54}, 80, Shade::Grey}};
        s.fog = true;
        return s;
    case 11: // fog
        s.clouds = {{{50, 38}, 74, Shade::Grey}};
        s.fog = true;
        return s;
    case 12: // showers
        return Falling(Body::None, Shade::Light, Fall::Drops, 3, false);
    case 13: // mostly cloudy with showers
        return Falling(Body::Sun, Shade::Light, Fall::Drops, 3, false);
    case 14: // partly sunny with showers
        return PartlyFalling(Body::Sun, Shade::Light, Fall::Drops, 3, false);
    case 15: // thunderstorms
        return Falling(Body::None, Shade::Dark, Fall::Drops, 2, true);
    case 16: // mostly cloudy with thunderstorms
        return Falling(Body::Sun, Shade::Dark, Fall::Drops, 2, true);
    case 17: // partly sunny with thunderstorms
        return PartlyFalling(Body::Sun, Shade::Dark, Fall::None, 0, true);
    case 18: // rain
        return Falling(Body::None, Shade::Grey, Fall::Drops, 5, false);
    case 19: // flurries
        return Falling(Body::None, Shade::Light, Fall::Flakes, 2, false);
    case 20: // mostly cloudy with flurries
        return Falling(Body::Sun, Shade::Light, Fall::Flakes, 2, false);
    case 21: // partly sunny with flurries
        return PartlyFalling(Body::Sun, Shade::Light, Fall::Flakes, 2, false);
    case 22: // snow
        return Falling(Body::None, Shade::Grey, Fall::Flakes, 4, false);
    case 23: // mostly cloudy with snow
        return Falling(Body::Sun, Shade::Grey, Fall::Flakes, 4, false);
    case 24: // ice
        return Falling(Body::None, Shade::Grey, Fall::Icicles, 4, false);
    case 25: // sleet
        return Falling(Body::None, Shade::Grey, Fall::Sleet, 4, false);
    case 26: // freezing rain
        return Falling(Body::None, Shade::Grey, Fall::Freezing, 3, false);
    case 29: // rain and snow
        return Falling(Body::None, Shade::Grey, Fall::Mixed, 4, false);
    case 30: // hot
        s.body = Body::Sun;
        s.bodyCentre = {64, 36};
        s.bodyRadius = 18;
        s.thermometer = IconScene::Thermometer::Hot;
        return s;
    case 31: // cold
        s.thermometer = IconScene::Thermometer::Cold;
        s.fall = Fall::Flakes;
        s.amount = 2;
        return s;
    case 32: // windy
        s.wind = true;
        return s;
    case 33: // clear night
        return Clear(Body::Moon);
    case 34: // mostly clear
        return MostlyClear(Body::Moon);
    case 35: // partly cloudy
        return Partly(Body::Moon);
    case 36: // intermittent clouds, night
        return Intermittent(Body::Moon);
    case 37: // hazy moonlight
        s = Clear(Body::Moon);
        s.bodyCentre = {50, 40};
        s.bodyRadius = 26;
        s.stars = false;
        s.haze = true;
        return s;
    case 38: // mostly cloudy, night
        return MostlyCloudy(Body::Moon);
    case 39: // partly cloudy with showers, night
        return PartlyFalling(Body::Moon, Shade::Light, Fall::Drops, 3, false);
    case 40: // mostly cloudy with showers, night
        return Falling(Body::Moon, Shade::Grey, Fall::Drops, 4, false);
    case 41: // partly cloudy with thunderstorms, night
        return PartlyFalling(Body::Moon, Shade::Dark, Fall::None, 0, true);
    case 42: // mostly cloudy with thunderstorms, night
        return Falling(Body::Moon, Shade::Dark, Fall::Drops, 2, true);
    case 43: // mostly cloudy with flurries, night
        return Falling(Body::Moon, Shade::Light, Fall::Flakes, 2, false);
    case 44: // mostly cloudy with snow, night
        return Falling(Body::Moon, Shade::Grey, Fall::Flakes, 4, false);
    default: // 9, 10, 27, 28 and anything else: not available
        s.unknown = true;
        return s;
    }
}
