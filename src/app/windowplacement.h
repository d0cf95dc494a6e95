#pragma once

#include <optional>

#include <QRect>
#include <QString>

// The saved main-window placement: the normal rectangle (left, top, right, bottom) and the show
// state as five decimal numbers, "3" meaning maximised.
struct WindowPlacement
{
    static constexpr int ShowNormal = 1;
    static constexpr int ShowMaximized = 3;

    QRect normal;
    int showState = ShowNormal;

    // Empty when the text does not hold at least the four numbers of a rectangle; a missing
    // fifth number reads as a normal window.
    static std::optional<WindowPlacement> Parse(const QString &text);
    QString ToString() const;
};
