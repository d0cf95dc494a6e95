#pragma once

#include <QString>
#include <QStringList>

#include "app/colour.h"

// The inline mark-up of cell notes and hover texts. Each line may begin with codes; the rest of
// the line is plain text, and a backslash later in the line is an ordinary character:
//   \b or \B               the line in bold
//   \cRRGGBB or \C...      the text colour from here on (it stays for the following lines)
//   \mXX or \M...          the text starts XX (hexadecimal) pixels right of the box's left edge
//   \gKNN<name> or \G...   a picture: kind K (0 event icon by name, 1 weather icon by path),
//                          NN (hexadecimal) characters of name
// A backslash followed by anything else ends the codes and is shown as written.
struct MarkupLine
{
    enum PictureKind
    {
        NoPicture = -1,
        EventIcon = 0,
        WeatherIcon = 1,
    };

    bool bold = false;
    // The colour this line sets; NoColour keeps the colour in force.
    Colour colour = NoColour;
    int margin = 0;
    int pictureKind = NoPicture;
    QString picture;
    QString text;
};

class MarkupText
{
public:
    static MarkupLine ParseLine(const QString &line);

    // The lines of a text. With `skipEmpty` a run of CR and LF characters is one break and no
    // line is empty; without, each CR LF, LF or lone CR ends a line.
    static QStringList SplitLines(const QString &text, bool skipEmpty);

    // Every line's codes removed, and trailing blanks, tabs and line ends cut.
    static QString StripMarkup(const QString &text);

    // The codes as the program writes them.
    static QString ColourCode(Colour colour);
    static QString BoldCode() { return QStringLiteral("\\b"); }
    // A margin of 18 pixels, room for an event icon.
    static QString IconMarginCode() { return QStringLiteral("\\m12"); }
    static QString EventIconCode(const QString &iconName);
    static QString WeatherIconCode(const QString &picturePath);
};
