#pragma once

#include <memory>

#include <QWidget>

#include "app/colour.h"

class ClockFace;
class Picture;
class QTime;

// The navigation pane's clock: an analog or a digital face showing the time it was last given
// (the pane's one-second timer gives it). The control is transparent, so the pane's background
// shows around the face. Faces are made on first use and replaced by SetType.
class CtrlClock : public QWidget
{
    Q_OBJECT
public:
    enum Type : int
    {
        Digital = 0,
        Analog = 1,
    };

    // The type from General/Clock (default analog).
    explicit CtrlClock(QWidget *parent = nullptr);
    ~CtrlClock() override;

    int clockType() const { return m_clockType; }
    // A new face of the type, keeping the colours unless both were none.
    void SetType(int type);
    void Set24Hour(bool flag);
    void SetTime(const QTime &time);
    void SetColours(Colour on, Colour off);
    void SetBackgroundSource(const Picture *holder);
    void MarkDirty();
    void Recreate();
    // The face's time text; a change means the control should be given the time and redrawn.
    QString TimeText();

    // Paints the face as the control would, for any device.
    void Render(QPainter &painter);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ClockFace &Face();

    int m_clockType = Analog;
    std::unique_ptr<ClockFace> m_face;
    // Kept for a face made later.
    bool m_use24Hour = false;
    const Picture *m_background = nullptr;
};
