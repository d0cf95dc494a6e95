#pragma once

#include <functional>
#include <memory>

#include <QDate>
#include <QObject>

#include "app/colour.h"

class Desklet;

// The program's one desklet holder: makes the desklet when Desklet/Enabled is on, drops it
// when off, and passes the main window's refreshes on to it. Every operation does nothing
// while there is no desklet.
class DeskletHolder : public QObject
{
    Q_OBJECT
public:
    // opacitySupported: whether the desktop shows per-window opacity (see Desklet).
    explicit DeskletHolder(std::function<bool()> opacitySupported, QObject *parent = nullptr);
    ~DeskletHolder() override;

    // Creates the desklet when enabled and missing, drops it when disabled; then reloads its
    // colours and settings and its to-do list.
    void Refresh();
    // New weather data, or an alert that began or ended.
    void RefreshWeather();
    // A note changed elsewhere.
    void RefreshNote();
    void RefreshTodo();
    // Notes, events, reminders or to-do items changed (1074): the reminder line and the day.
    void DataChanged();
    // The day moved on from oldDay; NewDay uses the day it last knew as today.
    void DayChanged(QDate oldDay);
    void NewDay();
    // The colours and opacity from the settings, as after the options sheet or a new theme.
    void ApplyColours();
    // The options page's live preview: the colour choice and opacity without storing them;
    // ApplyColours() goes back to the stored ones.
    void Preview(Colour colour, int translucency, int colourType);
    // "Lock Desklet": toggles the lock where the desktop supports it.
    void ToggleLock();
    // "Show Desklet": toggles Desklet/Enabled and refreshes.
    void ToggleShown();

    bool IsLocked() const;
    bool Exists() const { return bool(m_desklet); }
    bool LockSupported() const { return m_opacitySupported && m_opacitySupported(); }
    Desklet *desklet() const { return m_desklet.get(); }

signals:
    // A double click on the desklet.
    void showMainWindowRequested();
    // The desklet was locked and gives up the keyboard.
    void focusMainWindowRequested();

private:
    void Create();

    std::function<bool()> m_opacitySupported;
    std::unique_ptr<Desklet> m_desklet;
    QDate m_today;
};
