/*
 * Turns a weather document's bytes into UTF-8. A byte order mark or a UTF-16 pattern at the start
 * picks a Unicode decoder, and pure ASCII passes through untouched. Otherwise the encoding named
 * in the XML declaration decides: Windows-1252 and its listed aliases go through the local table,
 * other names go to Qt's decoder, and an absent, UTF-8 or unknown name leaves the bytes as they
 * are.
 */
#include "weather/xmlencoding.h"

#include <array>

#include <QStringDecoder>

namespace {

// Code points of the bytes 0x80 to 0x9F in Windows-1252.
constexpr std::array<char16_t, 32> HighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v';
}

bool HasHighBytes(const QByteArray &bytes)
{
    for (const char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return true;
    }
    return false;
}

// Exact, case-sensitive comparison. declaredEncoding() has already trimmed and lower-cased the
// name, so "ISO-8859-1" arrives as "iso-8859-1" and matches.
bool IsWindows1252Name(const QByteArray &name)
{
    static const char *const names[] = {
        "iso-8859-1", "iso8859-1", "iso_8859-1", "latin1", "latin-1",    "l1",     "windows-1252",
        "cp1252",     "x-cp1252",  "us-ascii",   "ascii",  "iso-ir-100", "ibm819", "cp819"};
    for (const char *candidate : names) {
        if (name == candidate)
            return true;
    }
    return false;
}

QByteArray Decode(QStringConverter::Encoding encoding, QByteArrayView bytes)
{
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    return text.toUtf8();
}

} // namespace

QByteArray XmlEncoding::declaredEncoding(const QByteArray &bytes)
{
    qsizetype p = 0;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        p = 3;
    while (p < bytes.size() && IsBlank(bytes[p]))
        ++p;
    // The declaration must come first, after an optional UTF-8 mark and blanks; one further down
    // is not looked for.
    if (bytes.mid(p, 5) != "<?xml")
        return {};
    const qsizetype end = bytes.indexOf('>', p);
    if (end < 0)
        return {};
    const QByteArray declaration = bytes.mid(p, end - p);
    // Example: from <?xml version="1.0" encoding = 'ISO-8859-1'?> this finds "encoding", skips the
    // blanks around "=", takes the text between the single quotes and returns "iso-8859-1".
    qsizetype at = declaration.indexOf("encoding");
    if (at < 0)
        return {};
    at += 8;
    while (at < declaration.size() && IsBlank(declaration[at]))
        ++at;
    if (at >= declaration.size() || declaration[at] != '=')
        return {};
    ++at;
    while (at < declaration.size() && IsBlank(declaration[at]))
        ++at;
    if (at >= declaration.size() || (declaration[at] != '"' && declaration[at] != '\''))
        return {};
    const char quote = declaration[at];
    const qsizetype close = declaration.indexOf(quote, at + 1);
    if (close < 0)
        return {};
    return declaration.mid(at + 1, close - at - 1).trimmed().toLower();
}

QByteArray XmlEncoding::fromWindows1252(const QByteArray &bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        // Only bytes 0x80 to 0x9F need the table. Every other byte becomes the code point of the
        // same value, so 0xE9 becomes U+00E9 and then the UTF-8 bytes C3 A9.
        if (b >= 0x80 && b < 0xA0)
            text.append(QChar(HighControls[b - 0x80]));
        else
            text.append(QChar(char16_t(b)));
    }
    return text.toUtf8();
}

QByteArray XmlEncoding::toUtf8(const QByteArray &bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return bytes.mid(3);
    // The four-byte UTF-32 marks are tested before the UTF-16 ones because the little-endian
    // UTF-32 mark begins with the UTF-16 one. They are given an explicit length because a plain
    // literal would stop at its first zero byte.
    if (bytes.startsWith(QByteArrayView("\xFF\xFE\x00\x00", 4)))
        return Decode(QStringConverter::Utf32LE, QByteArrayView(bytes).sliced(4));
    if (bytes.startsWith(QByteArrayView("\x00\x00\xFE\xFF", 4)))
        return Decode(QStringConverter::Utf32BE, QByteArrayView(bytes).sliced(4));
    if (bytes.startsWith("\xFF\xFE"))
        return Decode(QStringConverter::Utf16LE, QByteArrayView(bytes).sliced(2));
    if (bytes.startsWith("\xFE\xFF"))
        return Decode(QStringConverter::Utf16BE, QByteArrayView(bytes).sliced(2));
    // UTF-16 without a mark still begins with "<" and a zero byte (or the other way round).
    if (bytes.size() >= 4 && bytes[0] == '<' && bytes[1] == '\0' && bytes[2] != '\0')
        return Decode(QStringConverter::Utf16LE, bytes);
    if (bytes.size() >= 4 && bytes[0] == '\0' && bytes[1] == '<' && bytes[3] != '\0')
        return Decode(QStringConverter::Utf16BE, bytes);

    // Bytes below 0x80 read the same in UTF-8 and Windows-1252, so an all-ASCII text is returned
    // without its declaration being read.
    if (!HasHighBytes(bytes))
        return bytes;
    const QByteArray encoding = declaredEncoding(bytes);
    if (encoding.isEmpty() || encoding == "utf-8" || encoding == "utf8")
        return bytes;
    if (IsWindows1252Name(encoding))
        return fromWindows1252(bytes);
    // Any other encoding Qt knows by name; an unknown one leaves the bytes as they are.
    QStringDecoder decoder(encoding.constData(), QStringConverter::Flag::Stateless);
    if (!decoder.isValid())
        return bytes;
    const QString text = decoder.decode(bytes);
    return text.toUtf8();
}
