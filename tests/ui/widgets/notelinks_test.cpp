#include <gtest/gtest.h>

#include "ui/notelinks.h"

namespace {

struct LinkCase
{
    const char *text;
    // Each found link as "start:written->address", joined by "; ".
    const char *links;
};

QString Describe(const QString &text)
{
    QStringList out;
    // The written part is cut with text.mid(start, length), so a wrong length shows up as wrong
    // written text.
    for (const NoteLinks::Link &link : NoteLinks::Find(text))
        out.append(QStringLiteral("%1:%2->%3")
                       .arg(link.start)
                       .arg(text.mid(link.start, link.length), link.address));
    return out.join(QStringLiteral("; "));
}

class NoteLinksFind : public ::testing::TestWithParam<LinkCase>
{};

TEST_P(NoteLinksFind, FindsTheAddressesAsWritten)
{
    const LinkCase &c = GetParam();
    // The text is streamed on failure, so the failing case is named.
    EXPECT_EQ(Describe(QString::fromUtf8(c.text)), QString::fromUtf8(c.links)) << c.text;
}

// Starts count QString characters: in the last case "üñí " puts the address at 4.
const LinkCase LinkCases[] = {
    {"no address here", ""},
    {"", ""},
    {"see http://example.com.", "4:http://example.com->http://example.com"},
    {"HTTPS://EXAMPLE.COM/X?a=1&b=2",
     "0:HTTPS://EXAMPLE.COM/X?a=1&b=2->HTTPS://EXAMPLE.COM/X?a=1&b=2"},
    {"www.example.org/path?q=1, then",
     "0:www.example.org/path?q=1->http://www.example.org/path?q=1"},
    {"mail mailto:someone@example.com!",
     "5:mailto:someone@example.com->mailto:someone@example.com"},
    {"two: ftp://a.example/c and file:///tmp/x.txt",
     "5:ftp://a.example/c->ftp://a.example/c; 27:file:///tmp/x.txt->file:///tmp/x.txt"},
    // Brackets the address did not open stay outside it.
    {"(https://example.com/a_(b))", "1:https://example.com/a_(b)->https://example.com/a_(b)"},
    {"<http://example.com>", "1:http://example.com->http://example.com"},
    {"\"http://example.com/q\"", "1:http://example.com/q->http://example.com/q"},
    // A scheme alone, or one glued to a word, is no address.
    {"http:// alone", ""},
    {"www. alone", ""},
    {"awww.example.com and xhttp://example.com", ""},
    {"someone@www.example.com", ""},
    // An address ends at a line break or a tab.
    {"http://example.com/path\nnext line", "0:http://example.com/path->http://example.com/path"},
    {"a\thttp://b.example\tc", "2:http://b.example->http://b.example"},
    {"üñí http://example.com/ä", "4:http://example.com/ä->http://example.com/ä"},
};

INSTANTIATE_TEST_SUITE_P(Texts, NoteLinksFind, ::testing::ValuesIn(LinkCases));

TEST(NoteLinks, AtFindsTheLinkUnderEveryCharacterOfItOnly)
{
    const QString text = QStringLiteral("go to www.example.com now");
    NoteLinks::Link link;
    EXPECT_FALSE(NoteLinks::At(text, 5, link)); // the blank before it
    ASSERT_TRUE(NoteLinks::At(text, 6, link));
    EXPECT_EQ(link.address, QStringLiteral("http://www.example.com"));
    EXPECT_TRUE(NoteLinks::At(text, 6 + 15 - 1, link)); // its last character
    EXPECT_FALSE(NoteLinks::At(text, 6 + 15, link));
    EXPECT_FALSE(NoteLinks::At(text, -1, link));
}

} // namespace
