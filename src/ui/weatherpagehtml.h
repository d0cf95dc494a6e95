#pragma once

#include <QString>

// Readies a written weather page for Qt's rich text, which knows no CSS selectors such as
// ":empty" and no media queries: blocks and tables with neither text nor a picture are left out
// (an alert line without an alert). Pictures written `<img src=".." width=".." height=".."
// data-small="..">` show the smaller variant at 32 pixels in a narrow view, as the pages' layout
// asks; with `data-sharp=".."` in place of data-small they show the variant of twice the pixels,
// at the same size, on a screen of more than one pixel to the point.
class WeatherPageHtml
{
public:
    // The view's width below which the smaller pictures are taken.
    static constexpr int NarrowWidth = 560;

    static QString ForRichText(const QString &html, bool narrow, bool sharp);
    // A page of ours for a web page that opens in the user's browser.
    static QString OpensInBrowser(const QString &title, const QString &url);
};
