#include "ui/notelinks.h"

#include <QRegularExpression>

namespace {

const QRegularExpression &LinkPattern()
{
    // A scheme or "www." at the start of a word, then everything up to white space or a
    // character that cannot stand in an address.
    static const QRegularExpression pattern(
        QStringLiteral(R"((?<![\w.@/])(?:(?:https?|ftp|file|telnet|gopher|nntp|wais|prospero)://)"
                       R"(|mailto:|news:|www\.)[^\s<>"{}|\\^`]+)"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

// The length of the address once the punctuation that closes a sentence or a bracket around
// it is taken off the end.
qsizetype TrimmedLength(QStringView written)
{
    qsizetype length = written.size();
    while (length > 0) {
        const QChar last = written.at(length - 1);
        if (QStringView(u".,;:!?'*").contains(last)) {
            --length;
            continue;
        }
        // A closing bracket belongs to the address only when the address opened it.
        const char16_t open = last == u')' ? u'(' : last == u']' ? u'[' : 0;
        if (open) {
            const QStringView head = written.first(length);
            if (head.count(QChar(open)) < head.count(last)) {
                --length;
                continue;
            }
        }
        break;
    }
    return length;
}

// Length of the scheme or "www." that begins the address.
qsizetype PrefixLength(QStringView written)
{
    const qsizetype slashes = written.indexOf(QStringLiteral("://"));
    if (slashes >= 0)
        return slashes + 3;
    if (written.startsWith(QStringLiteral("www."), Qt::CaseInsensitive))
        return 4;
    return written.indexOf(u':') + 1;
}

} // namespace

QList<NoteLinks::Link> NoteLinks::Find(const QString &text)
{
    QList<Link> links;
    QRegularExpressionMatchIterator it = LinkPattern().globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        const QStringView written =
            QStringView(text).mid(match.capturedStart(), match.capturedLength());
        const qsizetype length = TrimmedLength(written);
        // A scheme alone ("http://" followed by a full stop) is no address.
        if (length <= PrefixLength(written))
            continue;
        Link link;
        link.start = match.capturedStart();
        link.length = length;
        link.address = AddressOf(written.first(length).toString());
        links.append(link);
    }
    return links;
}

bool NoteLinks::At(const QString &text, qsizetype index, Link &out)
{
    for (const Link &link : Find(text)) {
        if (index >= link.start && index < link.start + link.length) {
            out = link;
            return true;
        }
    }
    return false;
}

QString NoteLinks::AddressOf(const QString &written)
{
    if (written.startsWith(QStringLiteral("www."), Qt::CaseInsensitive))
        return QStringLiteral("http://") + written;
    return written;
}
