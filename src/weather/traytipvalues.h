#pragma once

#include <QString>

class XmlDocument;

// The raw texts of the main weather feed that the tooltip codes and the tray picture read, as the
// provider sent them (no units added). The main feed fills one under its document's lock, so a
// tooltip never mixes an old and a new document.
struct TrayTipValues
{
    // False while the main feed holds no data: every tooltip is then empty.
    bool hasData = false;

    QString temperature;   // %T  currentconditions/temperature
    QString realFeel;      // %F  currentconditions/realfeel
    QString weatherText;   // %C  currentconditions/weathertext
    QString humidity;      // %H  currentconditions/humidity
    QString pressure;      // %B  currentconditions/pressure
    QString pressureState; // %b  attribute "state" of currentconditions/pressure
    QString visibility;    // %V  currentconditions/visibility
    QString uvIndex;       // %U  attribute "index" of currentconditions/uvindex
    QString uvText;        // %u  currentconditions/uvindex
    QString dewPoint;      // %D  currentconditions/dewpoint
    QString windDirection; // %Wd currentconditions/winddirection
    QString windSpeed;     // %Ws currentconditions/windspeed
    QString sunRise;       // %Sr attribute "rise" of planets/sun
    QString sunSet;        // %Ss attribute "set" of planets/sun
    QString city;          // %L  local/city (first part)
    QString state;         // %L  local/state (second part)
    QString unitTemp;      // %t  units/temp
    QString unitDist;      // %d  units/dist
    QString unitSpeed;     // %s  units/speed
    QString unitPrec;      // %p  units/prec
    QString unitPres;      // %r  units/pres

    // Reads every value from a main feed document ("adc_database") under its lock; hasData is
    // true when the document holds any element.
    static TrayTipValues fromDocument(const XmlDocument &document);
};
