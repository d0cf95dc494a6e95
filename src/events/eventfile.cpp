/*
 * Turns events-file lines into EventRecords. Each accepted line becomes a new enabled event with
 * one rule: its code is the eight characters before the first space, and its kind is the number
 * between that space and the first bar. In the extended form, NextToken takes the category, icon
 * and theme tokens in turn; the trimmed rest of the line is the name. ReadEventFile loads the
 * whole file, DecodeText turns its bytes into text, and ParseText splits that text into lines for
 * ParseEventLine.
 */
#include "eventfile.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>

#include "events/eventdatecode.h"

namespace {

constexpr qsizetype CodeLength = 8;

// Only these five characters count as blanks; QString::trimmed would also drop other whitespace
// such as form feeds.
bool IsBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\v';
}

QString Trimmed(QStringView text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && IsBlank(text.at(first)))
        ++first;
    while (last > first && IsBlank(text.at(last - 1)))
        --last;
    return text.mid(first, last - first).toString();
}

// One token of the extended form, read from `pos`; `pos` moves past the space that ends it (to
// the end of the line when none does).
QString NextToken(QStringView line, qsizetype &pos)
{
    qsizetype first = pos;
    // Skips tabs and other blanks but stops at a space. This only decides whether the token is
    // quoted; the token itself is still cut from pos.
    while (first < line.size() && IsBlank(line.at(first)) && line.at(first) != u' ')
        ++first;
    qsizetype end = -1;
    if (first < line.size() && line.at(first) == u'"') {
        // Quoted: ends at the first space after an even number of quotes.
        int quotes = 0;
        for (qsizetype i = first; i < line.size(); ++i) {
            if (line.at(i) == u'"')
                ++quotes;
            else if (line.at(i) == u' ' && quotes % 2 == 0) {
                end = i;
                break;
            }
        }
    } else {
        // Searched from pos itself, so a space right at pos gives an empty token. That is how two
        // spaces in a row make an empty field.
        end = line.indexOf(u' ', pos);
    }
    if (end < 0)
        end = line.size();
    QString token = Trimmed(line.mid(pos, end - pos));
    // For example, "\"My theme\"" becomes My theme, and a lone "" becomes an empty token.
    if (token.size() >= 2 && token.startsWith(u'"') && token.endsWith(u'"'))
        token = token.mid(1, token.size() - 2);
    // Moves past the ending space, clamped to the line's length so that later tokens read as
    // empty.
    pos = std::min(end + 1, line.size());
    return token;
}

} // namespace

bool EventFile::ParseEventLine(const QString &line, QList<EventRecord> &list, bool extended)
{
    const QStringView text(line);
    const qsizetype space = text.indexOf(u' ');
    // The first space must sit at index 8. A line without a space, or with a code of another
    // length, is rejected.
    if (space != CodeLength)
        return false;
    const qsizetype bar = text.indexOf(u'|', space);
    if (bar < 0)
        return false;

    EventDateRecord rule;
    rule.code = text.left(space).toString();
    // The kind text is trimmed before ReadInt, and its result is cut to eight bits.
    rule.kind = static_cast<quint8>(EventDateCode::ReadInt(Trimmed(text.mid(space, bar - space))));

    EventRecord event;
    event.enabled = 1;
    qsizetype pos = bar + 1;
    if (extended) {
        event.category = NextToken(text, pos);
        event.icon = NextToken(text, pos);
        event.theme = NextToken(text, pos);
    }
    event.name = Trimmed(text.mid(pos));
    if (event.name.isEmpty())
        return false;
    event.dates.append(rule);
    list.append(std::move(event));
    return true;
}

void EventFile::ParseText(const QString &text, QList<EventRecord> &list, bool extended)
{
    static const QRegularExpression LineEnds(QStringLiteral("[\\r\\n]+"));
    for (const QString &line : text.split(LineEnds, Qt::SkipEmptyParts))
        ParseEventLine(line, list, extended);
}

bool EventFile::ReadEventFile(const QString &path, QList<EventRecord> &list, bool extended)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;
    ParseText(DecodeText(bytes), list, extended);
    return true;
}

QString EventFile::DecodeText(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    QStringDecoder windows("windows-1252");
    if (windows.isValid())
        return windows.decode(bytes);
    return QString::fromLatin1(bytes);
}
