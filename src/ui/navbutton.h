#pragma once

#include <QAbstractButton>

#include "app/colour.h"

// One of the navigation pane's view buttons: a small drawn picture and the caption on a
// translucent bar; the button of the current view is shown pressed, in the theme's highlight.
class NavButton : public QAbstractButton
{
    Q_OBJECT
public:
    enum Picture
    {
        CalendarPicture,
        WeatherPicture,
        RemindersPicture,
        TodoPicture,
    };

    NavButton(const QString &caption, Picture picture, QWidget *parent = nullptr);

    // Bar, caption and highlight colours (the theme's navigation colours).
    void SetColours(Colour back, Colour text, Colour highlight);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void PaintPicture(QPainter &painter, const QRectF &box, const QColor &ink) const;

    Picture m_picture;
    Colour m_back = MakeColour(0, 0, 0);
    Colour m_text = MakeColour(0xFF, 0xFF, 0xFF);
    Colour m_highlight = MakeColour(0xFF, 0xFF, 0);
    bool m_hover = false;
};
