#pragma once

#include <QList>
#include <QString>

// The web addresses in a note's text, found the way the note editor shows them as links.
class NoteLinks
{
public:
    struct Link
    {
        qsizetype start = 0;  // index of the first character in the text searched
        qsizetype length = 0; // characters of the address as written
        QString address;      // what opening it passes to the shell

        bool operator==(const Link &) const = default;
    };

    // Addresses that begin with a scheme ("http://", "https://", "ftp://", "file://",
    // "mailto:", "news:", ...) or with "www."; punctuation that ends a sentence is left out.
    static QList<Link> Find(const QString &text);
    // The link that covers the character at `index`, if any.
    static bool At(const QString &text, qsizetype index, Link &out);
    // "www.example.com" opens as "http://www.example.com"; everything else as written.
    static QString AddressOf(const QString &written);
};
