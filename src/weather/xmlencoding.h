#pragma once

#include <QByteArray>

// Weather documents arrive as bytes in whatever encoding the server chose. The reader works on
// UTF-8, so documents that declare a single-byte encoding (or carry a UTF-16/32 byte order mark)
// are converted first; everything else is taken as UTF-8 unchanged.
class XmlEncoding
{
public:
    // The encoding named in a leading "<?xml ... encoding="..."?>", lower-cased; empty if none.
    static QByteArray declaredEncoding(const QByteArray &bytes);
    // The document as UTF-8. A UTF-8 byte order mark is dropped. ISO-8859-1 and its aliases are
    // read as Windows-1252, as browsers do: servers that say Latin-1 mostly send Windows-1252.
    static QByteArray toUtf8(const QByteArray &bytes);
    // Windows-1252 bytes to UTF-8 (the five undefined bytes map to the C1 controls).
    static QByteArray fromWindows1252(const QByteArray &bytes);
};
