/*
 * Reads and writes the codes at the start of mark-up lines. ParseLine calls ReadCode until it
 * fails, then keeps the rest of the line as text. SplitLines breaks a text into lines, and
 * StripMarkup combines both. The code writers produce the forms ReadCode accepts.
 */
#include "markuptext.h"

namespace {

// Gives -1 when the digits do not parse; each caller tests IsHexDigits first.
int HexValue(QStringView digits)
{
    bool ok = false;
    const int value = digits.toInt(&ok, 16);
    return ok ? value : -1;
}

// Accepts only 0 to 9, a to f and A to F, so signs, spaces and other characters are refused.
// Callers pass views of a fixed length they have already checked.
bool IsHexDigits(QStringView digits)
{
    for (QChar c : digits) {
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F')))
            return false;
    }
    return true;
}

// Reads one code at `pos`; false (pos unchanged) when no code stands there.
bool ReadCode(const QString &line, qsizetype &pos, MarkupLine &out)
{
    // A backslash as the last character is not a code and stays in the text.
    if (pos + 1 >= line.size() || line.at(pos) != u'\\')
        return false;
    // Upper-case code letters act like lower-case ones.
    const QChar code = line.at(pos + 1).toLower();
    const QStringView rest = QStringView(line).mid(pos + 2);
    if (code == u'b') {
        out.bold = true;
        pos += 2;
        return true;
    }
    // Example: "\cFF8000" gives MakeColour(255, 128, 0), and pos moves 8: backslash, letter and
    // six digits. With fewer than six hex digits the whole sequence stays as text.
    if (code == u'c' && rest.size() >= 6 && IsHexDigits(rest.left(6))) {
        const int rrggbb = HexValue(rest.left(6));
        out.colour = MakeColour((rrggbb >> 16) & 0xFF, (rrggbb >> 8) & 0xFF, rrggbb & 0xFF);
        pos += 8;
        return true;
    }
    // Two hex digits give a margin of 0 to 255 pixels; "\m12" is 18.
    if (code == u'm' && rest.size() >= 2 && IsHexDigits(rest.left(2))) {
        out.margin = HexValue(rest.left(2));
        pos += 4;
        return true;
    }
    // K is one decimal digit and NN is a hex length: "\g103abc" gives kind 1 and picture "abc",
    // and pos moves 5 + 3. If the line is shorter than the length given, the code is not read and
    // stays as text.
    if (code == u'g' && rest.size() >= 3 && rest.at(0).isDigit() && IsHexDigits(rest.mid(1, 2))) {
        const int length = HexValue(rest.mid(1, 2));
        if (rest.size() < 3 + length)
            return false;
        out.pictureKind = rest.at(0).digitValue();
        out.picture = rest.mid(3, length).toString();
        pos += 5 + length;
        return true;
    }
    return false;
}

// Masks to the low byte and pads to two upper-case digits: 10 gives "0A".
QString Hex2(int value)
{
    return QStringLiteral("%1").arg(value & 0xFF, 2, 16, QLatin1Char('0')).toUpper();
}

} // namespace

MarkupLine MarkupText::ParseLine(const QString &line)
{
    MarkupLine parsed;
    qsizetype pos = 0;
    // Each code read moves pos on. Codes may repeat in any order, and a later colour or margin
    // replaces an earlier one.
    while (ReadCode(line, pos, parsed)) {
    }
    parsed.text = line.mid(pos);
    return parsed;
}

// Examples without skipEmpty: "a\r\nb" gives "a" and "b", and "a\n\nb" gives "a", "" and "b". With
// skipEmpty the empty line is dropped. An empty last line after a final line end is never added.
QStringList MarkupText::SplitLines(const QString &text, bool skipEmpty)
{
    QStringList lines;
    QString current;
    bool afterCr = false;
    for (QChar c : text) {
        const bool cr = c == u'\r';
        const bool lf = c == u'\n';
        if (!cr && !lf) {
            current.append(c);
            afterCr = false;
            continue;
        }
        // LF right after CR closes the same line end.
        if (!(lf && afterCr) && !(skipEmpty && current.isEmpty()))
            lines.append(current);
        if (!(lf && afterCr))
            current.clear();
        afterCr = cr;
    }
    // A last line without a line end is kept.
    if (!current.isEmpty())
        lines.append(current);
    return lines;
}

QString MarkupText::StripMarkup(const QString &text)
{
    // Empty lines are kept, so blank lines survive between text lines.
    QStringList lines = SplitLines(text, false);
    for (QString &line : lines)
        line = ParseLine(line).text;
    QString stripped = lines.join(u'\n');
    // Only the end of the whole text is trimmed; blanks at the end of inner lines stay.
    while (!stripped.isEmpty() && (stripped.back() == u' ' || stripped.back() == u'\t' ||
                                   stripped.back() == u'\r' || stripped.back() == u'\n'))
        stripped.chop(1);
    return stripped;
}

QString MarkupText::ColourCode(Colour colour)
{
    if (colour == NoColour)
        return {};
    // The low byte is red, so the digits come out in the RRGGBB order that ReadCode reads.
    return QStringLiteral("\\c") + Hex2(colour) + Hex2(colour >> 8) + Hex2(colour >> 16);
}

QString MarkupText::EventIconCode(const QString &iconName)
{
    // A name is cut to 255 characters so its length fits in two digits; a long weather path is
    // refused instead.
    const QString name = iconName.left(0xFF);
    return QStringLiteral("\\g0") + Hex2(int(name.size())) + name;
}

QString MarkupText::WeatherIconCode(const QString &picturePath)
{
    // A longer path cannot be written in two digits; no picture is better than a wrong one.
    if (picturePath.size() > 0xFF)
        return {};
    return QStringLiteral("\\g1") + Hex2(int(picturePath.size())) + picturePath;
}
