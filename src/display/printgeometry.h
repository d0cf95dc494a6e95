#pragma once

#include <functional>

#include <QPoint>
#include <QRect>
#include <QSize>

// Where a printed month goes, in the printer's device units. The month is drawn into a picture
// of the page's drawing rectangle (smaller when that cannot be made) and stretched onto the page.
class PrintGeometry
{
public:
    // The largest picture the printing makes; larger ones count as too large for memory.
    static constexpr qint64 MaxPictureBytes = qint64(256) * 1024 * 1024;

    // The page as the printer gives it: the drawing rectangle (in the painter's coordinates),
    // the physical paper size and the offset of the printable area on the paper.
    struct Page
    {
        QRect drawing;
        QSize paper;
        QPoint offset;
    };

    // The picture's size: the drawing rectangle's, reduced by five sixths at a time while
    // `canMake` refuses it; once a side falls below the screen's, the screen's size.
    static QSize PictureSize(const QSize &drawing, const QSize &screen,
                             const std::function<bool(const QSize &)> &canMake);
    // Whether a picture of the screen's format and that size can be held.
    static bool CanMakePicture(const QSize &size);

    // Where the picture is stretched to. Centred, the left edge moves right by what the right
    // margin exceeds the left one, and the top edge down likewise, so the margins on paper are
    // equal and the picture that much smaller.
    static QRect Target(const Page &page, bool center);
};
