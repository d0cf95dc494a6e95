#pragma once

#include <functional>

#include <QString>

// What the program does when the severe-weather alert changed (notification 1066), by the
// settings of section "Severe": plays the alert sound, shows a severe-weather balloon, and asks
// in a message box whether to show the current conditions. An alert that ended does nothing.
// User-interface thread.
class SevereAlertReaction
{
public:
    static constexpr const char *Caption = "Severe Weather Alert";

    // Queues a sound file on the program's alert sound player, which lies above this layer.
    using SoundSink = std::function<void(const QString &path)>;

    // balloonsSupported (the desktop shows notifications) decides the defaults of
    // Severe/Balloon and Severe/Popup.
    SevereAlertReaction(SoundSink playSound, bool balloonsSupported);

    // title is the alert title now in force (WeatherData::alertTitle).
    void react(const QString &title) const;

private:
    SoundSink m_playSound;
    bool m_balloonsSupported;
};
