/*
 * Checks HoverBox on its own, away from any window. Place takes a box size, the mouse point and
 * the client rectangle and returns where the box goes. Measure lays out a text in a font and
 * reports its lines, its rectangle and whether the text was cut to fit the client.
 */
#include <QFont>
#include <gtest/gtest.h>

#include "display/displayfont.h"
#include "display/hoverbox.h"

namespace {

TEST(HoverBox, PlacedBesideTheMouseInsideTheClient)
{
    const QRect client(0, 0, 800, 600);
    const struct
    {
        QPoint mouse;
        QPoint topLeft;
    } cases[] = {
        {{100, 100}, {116, 100}}, // 16 pixels right of the mouse
        {{700, 100}, {600, 120}}, // too far right: moved left and 20 pixels down
        {{100, 550}, {116, 500}}, // too low: moved up
        {{790, 590}, {600, 500}}, // both
    };
    for (const auto &c : cases)
        EXPECT_EQ(HoverBox::Place(QSize(200, 100), c.mouse, client).topLeft(), c.topLeft)
            << c.mouse.x() << "," << c.mouse.y();
}

TEST(HoverBox, ATextTooHighEndsInMore)
{
    const QFont font = DisplayFont::Make(QStringLiteral("Arial"), 12);
    QStringList lines;
    for (int i = 1; i <= 40; ++i)
        lines.append(QStringLiteral("Line %1").arg(i));
    const QRect client(0, 0, 800, 300);
    // Forty CRLF-separated lines of 12-point text cannot fit a client 300 pixels tall, so the box
    // is cut.
    const HoverBox box =
        HoverBox::Measure(lines.join(QStringLiteral("\r\n")), true, font, QPoint(10, 10), client);
    EXPECT_TRUE(box.cut());
    EXPECT_EQ(box.lines().last(), QStringLiteral("\\cFF0000More..."));
    // A cut box leaves at least 20 pixels of the client's height unused, and keeps more than five
    // real lines before the red "More..." line.
    EXPECT_LE(box.rect().height(), client.height() - 20);
    EXPECT_GT(box.lines().size(), 5);

    const HoverBox whole = HoverBox::Measure(lines.mid(0, 3).join(QStringLiteral("\r\n")), true,
                                             font, QPoint(10, 10), client);
    EXPECT_FALSE(whole.cut());
    EXPECT_EQ(whole.lines().size(), 3);
    // Never wider than 480 pixels of text.
    const HoverBox wide =
        HoverBox::Measure(QString(400, u'W'), false, font, QPoint(10, 10), client);
    // Four hundred W's without line breaks: the width is capped at MaxTextWidth of text plus Inset
    // on each side.
    EXPECT_LE(wide.rect().width(), HoverBox::MaxTextWidth + 2 * HoverBox::Inset);
}

} // namespace
