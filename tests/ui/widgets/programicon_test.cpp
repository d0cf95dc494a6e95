#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>
#include <QPixmap>

#include "fixedclock.h"
#include "ui/programicon.h"

namespace {

// The icon is drawn on a worker; what it hands out is the picture drawn here at each size.
TEST(ProgramIcon, TheIconHasThePictureAtEverySizeTheDesktopAsksFor)
{
    FixedClock clock{FixedClock::local(2009, 3, 27, 9, 0)};
    const QIcon icon = ProgramIcon::Icon();
    const QList<QSize> sizes = icon.availableSizes();
    ASSERT_FALSE(sizes.isEmpty());
    for (const QSize &size : sizes) {
        const QImage drawn = icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
        const QImage expected =
            ProgramIcon::Picture(size.width()).toImage().convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(drawn, expected) << size.width();
    }
    // A size between two drawn ones comes from the larger one.
    EXPECT_EQ(icon.pixmap(QSize(40, 40)).size(), QSize(40, 40));
    EXPECT_NE(icon.pixmap(QSize(40, 40)).toImage().pixelColor(20, 20).alpha(), 0);
}

} // namespace
