#pragma once

#include <QFont>
#include <QPoint>
#include <QRect>
#include <QStringList>

class QPainter;

// The box in which a hover text shows: measured from its lines (at most 480 pixels of text
// wide, at most the client's height less 20), placed beside the mouse inside the client area,
// drawn white inside a bumped edge.
class HoverBox
{
public:
    static constexpr int MaxTextWidth = 480;
    // Edge and padding between the box's outside and its text.
    static constexpr int Inset = 5;

    // An empty box when there is no text or no font.
    static HoverBox Measure(const QString &text, bool wrap, const QFont &font, QPoint mouse,
                            const QRect &client);

    bool IsEmpty() const { return m_rect.isEmpty(); }
    const QRect &rect() const { return m_rect; }
    // The lines that fit; the last reads "More..." when the text was cut.
    const QStringList &lines() const { return m_lines; }
    bool cut() const { return m_cut; }

    void Draw(QPainter &painter) const;

    // 16 pixels right of the mouse; moved left (and 20 pixels down, out of the pointer's way)
    // when it would leave the client on the right, moved up when it would leave it at the bottom.
    static QRect Place(QSize size, QPoint mouse, const QRect &client);

private:
    QRect m_rect;
    QStringList m_lines;
    QFont m_font;
    bool m_wrap = false;
    bool m_cut = false;
};
