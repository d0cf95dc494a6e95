#pragma once

#include <QString>

#include "app/colour.h"
#include "display/deskletparts.h"

// The desklet's settings (section Desklet, and the severe-weather colour of section Severe),
// read as one record and written key by key as the desklet changes.
struct DeskletSettings
{
    bool enabled = true;
    bool locked = false;
    QString position;
    Colour back = NoColour;
    int opacity = 90;
    int colourType = 1;
    DeskletParts parts;
    bool autoHide = true;
    bool severe = true;
    Colour severeColour = NoColour;

    static DeskletSettings Load();

    static bool Enabled();
    static void SetEnabled(bool enabled);
    static void SetLocked(bool locked);
    static void SetAutoHide(bool autoHide);
    static void SetParts(const DeskletParts &parts);
    static void SetPosition(const QString &position);
};
