/*
 * Specifies XmlDocument, a lenient reader that builds a tree from raw bytes and answers path
 * queries. A path lists element names one level per step. A step may add a condition after "//":
 * an attribute value (name=value) or a zero-based position among same-named siblings (#=n).
 * Parameterised suites pin the text, attribute, encoding and completeness rules case by case.
 * Limit tests push a million levels and fifty megabytes through parsing, querying and destruction.
 * A thread test reads two values under the document's lock while another thread reparses.
 */
#include <atomic>
#include <random>
#include <thread>

#include <QMutexLocker>
#include <QStringConverter>
#include <gtest/gtest.h>

#include "weather/xmldocument.h"

namespace {

// label names the case in test output; path goes to text() unchanged.
struct QueryCase
{
    const char *label;
    QByteArray document;
    QStringList path;
    QString expected;
};

// gtest finds this overload by argument-dependent lookup and prints just the label instead of the
// case's raw bytes.
void PrintTo(const QueryCase &c, std::ostream *os)
{
    *os << c.label;
}

class XmlTextQuery : public testing::TestWithParam<QueryCase>
{};

TEST_P(XmlTextQuery, FindsTheDesignedText)
{
    XmlDocument doc;
    // parse's result is not checked; every expectation is on the query.
    doc.parse(GetParam().document);
    EXPECT_EQ(doc.text(GetParam().path), GetParam().expected);
}

// text() gives the element's own text, with pieces split by child elements joined by a line feed
// and the result trimmed at its ends. So "x<b/>y" reads as x, line feed, y, indentation alone
// reads as empty, and CDATA joins its neighbours without a break. The trim set is tab, space, CR
// and LF but not form feed, so "\t\fx \r\n" keeps "\fx". A comment ends at its first '>', so "<!--
// x > y -->" leaves "y -->" as text.
INSTANTIATE_TEST_SUITE_P(
    Reader, XmlTextQuery,
    testing::Values(
        QueryCase{"text_child_text_joined_by_line_feed", "<a>x<b/>y</a>", {"a"}, "x\ny"},
        QueryCase{"empty_child_has_empty_text", "<a>x<b/>y</a>", {"a", "b"}, ""},
        QueryCase{"indentation_trims_to_empty", "<e>\n  <b>1</b>\n</e>", {"e"}, ""},
        QueryCase{"child_under_indentation", "<e>\n  <b>1</b>\n</e>", {"e", "b"}, "1"},
        QueryCase{"cdata_kept_as_text", "<t><![CDATA[<i>it</i>]]></t>", {"t"}, "<i>it</i>"},
        QueryCase{"cdata_between_text", "<t>a <![CDATA[<b>]]> c</t>", {"t"}, "a <b> c"},
        QueryCase{
            "attribute_condition", "<r><d n=\"1\"/><d n=\"2\">two</d></r>", {"r", "d//n=2"}, "two"},
        QueryCase{"attribute_condition_with_spaces",
                  "<p><temperature type=\"hourly\">50</temperature>"
                  "<temperature type=\"dew point\">41</temperature></p>",
                  {"p", "temperature//type=dew point"},
                  "41"},
        QueryCase{"attribute_condition_is_case_sensitive",
                  "<r><d n=\"A\">a</d></r>",
                  {"r", "d//n=a"},
                  ""},
        QueryCase{"missing_attribute_counts_as_empty",
                  "<r><d>none</d><d n=\"1\">one</d></r>",
                  {"r", "d//n="},
                  "none"},
        QueryCase{"position_one_is_second",
                  "<r><d n=\"1\"/><d n=\"2\">two</d></r>",
                  {"r", "d//#=1"},
                  "two"},
        QueryCase{"position_past_end_fails", "<r><d>1</d><d>2</d></r>", {"r", "d//#=2"}, ""},
        QueryCase{"position_below_one_is_first", "<r><d>1</d><d>2</d></r>", {"r", "d//#=-4"}, "1"},
        QueryCase{"same_names_keep_document_order",
                  "<r><z>0</z><d>1</d><a/><d>2</d></r>",
                  {"r", "d//#=1"},
                  "2"},
        QueryCase{
            "declaration_makes_no_node", "<?xml version=\"1.0\"?>\n<doc>v</doc>", {"doc"}, "v"},
        QueryCase{"comment_makes_no_node", "<a><!-- note --><b>1</b></a>", {"a", "b"}, "1"},
        QueryCase{"comment_ends_at_first_gt", "<a><!-- x > y --></a>", {"a"}, "y -->"},
        QueryCase{
            "doctype_becomes_element", "<!DOCTYPE x><a>1</a><b>2</b>", {"!DOCTYPE", "b"}, "2"},
        QueryCase{"entities_left_as_written", "<a>&lt;b&gt; &amp;</a>", {"a"}, "&lt;b&gt; &amp;"},
        QueryCase{
            "mismatched_close_ends_current_level", "<r><a>1</b><c>2</c></r>", {"r", "c"}, "2"},
        QueryCase{"closing_tag_at_top_ends_parse", "</x><a>1</a>", {"a"}, ""},
        QueryCase{
            "cut_in_tag_keeps_earlier_elements", "<r><a>1</a><b>2</b><c att=\"x", {"r", "b"}, "2"},
        QueryCase{
            "unterminated_cdata_keeps_earlier", "<r><a>1</a><t><![CDATA[abc", {"r", "a"}, "1"},
        QueryCase{"trailing_text_without_tag_dropped", "<r><a>1</a>tail", {"r"}, ""},
        QueryCase{"trim_set_excludes_form_feed", "<a>\t\fx \r\n</a>", {"a"}, "\fx"},
        QueryCase{"empty_step_ends_path", "<a><b>1</b></a>", {"a", "b", "", "zzz"}, "1"},
        QueryCase{"missing_step_gives_empty", "<a><b>1</b></a>", {"a", "q", "b"}, ""},
        QueryCase{"processing_instruction_skipped", "<a><?php echo ?>v</a>", {"a"}, "v"}));

struct AttributeCase
{
    const char *label;
    QByteArray document;
    QString name;
    QString expected;
};

void PrintTo(const AttributeCase &c, std::ostream *os)
{
    *os << c.label;
}

class XmlAttributeQuery : public testing::TestWithParam<AttributeCase>
{};

TEST_P(XmlAttributeQuery, ReadsTheDesignedValue)
{
    XmlDocument doc;
    doc.parse(GetParam().document);
    EXPECT_EQ(doc.attribute(GetParam().name, {"a"}), GetParam().expected);
}

// Values are read between matching quotes and trimmed, and a later duplicate wins. An unquoted
// value is not taken: k gets the next quoted string instead, so j loses its own. A value with no
// closing quote gives nothing.
INSTANTIATE_TEST_SUITE_P(
    Reader, XmlAttributeQuery,
    testing::Values(
        AttributeCase{"spaces_around_equals_and_inside_quotes", "<a k = \"  v w \" />", "k", "v w"},
        AttributeCase{"later_occurrence_overwrites", "<a k=\"1\" k=\"2\"/>", "k", "2"},
        AttributeCase{"single_quotes_hold_double", "<a k='it\"s' j=\"x'y\"/>", "k", "it\"s"},
        AttributeCase{"double_quotes_hold_single", "<a k='it\"s' j=\"x'y\"/>", "j", "x'y"},
        AttributeCase{"unquoted_value_takes_next_quoted", "<a k=1 j=\"2\"/>", "k", "2"},
        AttributeCase{"name_before_unquoted_is_lost", "<a k=1 j=\"2\"/>", "j", ""},
        AttributeCase{"equals_inside_value", "<a href=\"x?a=b&amp;c=d\" t='1'>", "href",
                      "x?a=b&amp;c=d"},
        AttributeCase{"after_value_with_equals", "<a href=\"x?a=b\" t='1'>", "t", "1"},
        AttributeCase{"missing_attribute", "<a k=\"1\"/>", "q", ""},
        AttributeCase{"no_closing_quote", "<a k=\"1>", "k", ""}));

TEST(XmlDocument, CdataElementHasNoChildren)
{
    XmlDocument doc;
    doc.parse("<t><![CDATA[<i>it</i>]]></t>");
    // CDATA content is text only; the <i> inside it never becomes a child.
    EXPECT_FALSE(doc.contains({"t", "i"}));
    EXPECT_TRUE(doc.contains({"t"}));
}

TEST(XmlDocument, DeclarationAndCommentsAddNoNodes)
{
    XmlDocument doc;
    doc.parse("<?xml version=\"1.0\"?>\n<!-- c --><doc/>");
    EXPECT_TRUE(doc.contains({"doc"}));
    EXPECT_FALSE(doc.contains({"?xml"}));
    EXPECT_FALSE(doc.contains({"!--"}));
}

TEST(XmlDocument, EmptyElementWithNameDirectlyBeforeSlash)
{
    XmlDocument doc;
    doc.parse("<a><b/><c>3</c></a>");
    // A slash right after the name closes b at once, so c is b's sibling, not its child.
    EXPECT_TRUE(doc.contains({"a", "b"}));
    EXPECT_EQ(doc.text({"a", "c"}), "3");
}

TEST(XmlDocument, NthTextReturnsRawTextInDocumentOrder)
{
    XmlDocument doc;
    doc.parse("<d><v>1</v><w/><v> 2 </v></d>");
    EXPECT_EQ(doc.nthText(0, {"d", "v"}), "1");
    // nthText skips text()'s trimming, so " 2 " keeps its spaces; only matching elements are
    // counted, so w between them does not shift the index.
    EXPECT_EQ(doc.nthText(1, {"d", "v"}), " 2 ");
    EXPECT_EQ(doc.nthText(2, {"d", "v"}), "");
    // A negative index, an index past the last match and an empty path all give an empty string.
    EXPECT_EQ(doc.nthText(-1, {"d", "v"}), "");
    EXPECT_EQ(doc.nthText(0, {}), "");
}

TEST(XmlDocument, NthAttributesCopiesTheMapAndClearsItWhenMissing)
{
    XmlDocument doc;
    doc.parse("<c><loc id=\"a\" city=\"X\"/><loc id=\"b\" city=\"Y\">t</loc></c>");
    XmlAttributeMap attributes;
    EXPECT_EQ(doc.nthAttributes(1, attributes, {"c", "loc"}), "t");
    EXPECT_EQ(attributes, (XmlAttributeMap{{"city", "Y"}, {"id", "b"}}));
    EXPECT_EQ(doc.nthAttributes(2, attributes, {"c", "loc"}), "");
    // A miss clears the map rather than leaving the previous element's attributes in it.
    EXPECT_TRUE(attributes.empty());
}

TEST(XmlDocument, NthChildrenListsByNameThenDocumentOrder)
{
    XmlDocument doc;
    doc.parse("<l><k>key</k><t>1</t><a>z</a><t>2</t></l><l><x/></l>");
    XmlChildList children;
    doc.nthChildren(0, children, {"l"});
    const XmlChildList expected{{"a", "z"}, {"k", "key"}, {"t", "1"}, {"t", "2"}};
    // Children come ordered by name, a before k before t, and the two t children keep document
    // order, 1 then 2.
    EXPECT_EQ(children, expected);
    doc.nthChildren(1, children, {"l"});
    EXPECT_EQ(children, (XmlChildList{{"x", ""}}));
    doc.nthChildren(2, children, {"l"});
    // Past the last l the list is emptied.
    EXPECT_TRUE(children.isEmpty());
}

TEST(XmlDocument, ParseReplacesTheWholeTree)
{
    XmlDocument doc;
    doc.parse("<a><b>1</b></a>");
    doc.parse("<c/>");
    EXPECT_FALSE(doc.contains({"a"}));
    EXPECT_TRUE(doc.contains({"c"}));
    // clear() leaves a document that isEmpty() reports as empty.
    doc.clear();
    EXPECT_TRUE(doc.isEmpty());
}

TEST(XmlDocument, SwapExchangesTrees)
{
    XmlDocument first;
    XmlDocument second;
    first.parse("<a>1</a>");
    second.parse("<b>2</b>");
    first.swap(second);
    EXPECT_EQ(first.text({"b"}), "2");
    EXPECT_EQ(second.text({"a"}), "1");
}

// ---- Encodings -------------------------------------------------------------------------------

struct EncodingCase
{
    const char *label;
    QByteArray document;
    QString expected;
};

void PrintTo(const EncodingCase &c, std::ostream *os)
{
    *os << c.label;
}

class XmlEncodingCase : public testing::TestWithParam<EncodingCase>
{};

TEST_P(XmlEncodingCase, TextArrivesAsUnicode)
{
    XmlDocument doc;
    doc.parse(GetParam().document);
    EXPECT_EQ(doc.text({"t"}), GetParam().expected);
}

// UTF-16 little-endian with a leading byte-order mark, the form the utf16_with_mark case needs.
QByteArray Utf16LeWithMark(const QString &text)
{
    QStringEncoder encoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    const QByteArray bytes = encoder.encode(text);
    return bytes;
}

// A declared Latin-1 or windows-1252 encoding is converted, and a Latin-1 label is read as
// windows-1252 so bytes 0x80 to 0x9F become characters. Without a declaration the text is UTF-8,
// and a UTF-8 mark is dropped. A UTF-16 mark switches decoding, and an unknown encoding name
// leaves the bytes read as UTF-8.
INSTANTIATE_TEST_SUITE_P(
    Reader, XmlEncodingCase,
    testing::Values(
        EncodingCase{"latin1_declared",
                     "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><t>72\xB0"
                     "F caf\xE9</t>",
                     QStringLiteral(u"72\u00B0F caf\u00E9")},
        EncodingCase{"windows1252_declared_single_quotes",
                     "<?xml version='1.0' encoding='windows-1252'?><t>\x80 \x93q\x94</t>",
                     QStringLiteral(u"\u20AC \u201Cq\u201D")},
        EncodingCase{"latin1_label_uses_windows1252_for_0x80_to_0x9f",
                     "<?xml version=\"1.0\" encoding=\"iso-8859-1\" ?><t>\x96</t>",
                     QStringLiteral(u"\u2013")},
        EncodingCase{"utf8_declared_stays",
                     "<?xml version='1.0' encoding='UTF-8'?><t>72\xC2\xB0</t>",
                     QStringLiteral(u"72\u00B0")},
        EncodingCase{"undeclared_is_utf8", "<t>caf\xC3\xA9</t>", QStringLiteral(u"caf\u00E9")},
        EncodingCase{"utf8_mark_dropped", "\xEF\xBB\xBF<t>x</t>", "x"},
        EncodingCase{"utf16_with_mark", Utf16LeWithMark(QStringLiteral(u"<t>\u00E9</t>")),
                     QStringLiteral(u"\u00E9")},
        EncodingCase{"unknown_encoding_keeps_bytes",
                     "<?xml version=\"1.0\" encoding=\"x-nonesuch\"?><t>a\xC3\xA9</t>",
                     QStringLiteral(u"a\u00E9")}));

TEST(XmlDocument, Latin1AttributesAreConvertedToo)
{
    XmlDocument doc;
    doc.parse("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a city=\"M\xFCnchen\"/>");
    EXPECT_EQ(doc.attribute("city", {"a"}), QStringLiteral(u"M\u00FCnchen"));
}

// ---- Whole or cut short -----------------------------------------------------------------------

struct WholeCase
{
    const char *label;
    QByteArray document;
    bool complete;
    // Deepest nesting reached, with the document element counted as 1:
    // "<r><a><b>1</b></a><c/></r>" gives 3.
    int depth;
};

void PrintTo(const WholeCase &c, std::ostream *os)
{
    *os << c.label;
}

class XmlWholeDocument : public testing::TestWithParam<WholeCase>
{};

TEST_P(XmlWholeDocument, KnowsWhetherTheTextReachedItsEnd)
{
    XmlDocument doc;
    doc.parse(GetParam().document);
    EXPECT_EQ(doc.isComplete(), GetParam().complete);
    EXPECT_EQ(doc.depth(), GetParam().depth);
}

// A document is complete once its document element's close tag is reached. Trailing comments and
// an unclosed tag inside it, such as br, do not change that. A cut anywhere before that close, a
// second top-level element after it, or a close tag before any element leaves it incomplete.
INSTANTIATE_TEST_SUITE_P(
    Reader, XmlWholeDocument,
    testing::Values(
        WholeCase{"closed_document_element",
                  "<?xml version=\"1.0\"?>\n<r><a><b>1</b></a><c/></r>\n<!-- end -->", true, 3},
        WholeCase{"empty_document_element", "<r/>", true, 1},
        WholeCase{"stray_unclosed_tag_inside", "<rss><d>a<br>b</d></rss>", true, 3},
        WholeCase{"cut_between_elements", "<r><a>1</a><b>2</b>", false, 2},
        WholeCase{"cut_inside_a_tag", "<r><a>1</a></r", false, 2},
        WholeCase{"cut_inside_cdata", "<r><t><![CDATA[<x></r>", false, 2},
        WholeCase{"last_close_is_another_element", "<r><a>1</a></r><s><t></t>", false, 2},
        WholeCase{"no_element", "just text", false, 0},
        WholeCase{"closing_tag_first", "</r><r/>", false, 0}));

// ---- Depth, size and garbage -----------------------------------------------------------------

constexpr int DeepLevels = 1'000'000;

QByteArray Repeated(const QByteArray &piece, int times)
{
    QByteArray out;
    // Reserving once keeps a million appends from reallocating over and over.
    out.reserve(piece.size() * times);
    for (int i = 0; i < times; ++i)
        out.append(piece);
    return out;
}

TEST(XmlDocumentLimits, MillionLevelsDeepParseQueryAndFree)
{
    // Parsing and querying this text must not take one level of recursion per element, or a
    // million levels would exhaust the stack.
    const QByteArray text = Repeated("<a>", DeepLevels) + "deep" + Repeated("</a>", DeepLevels);
    QStringList path;
    path.reserve(DeepLevels);
    for (int i = 0; i < DeepLevels; ++i)
        path.append(QStringLiteral("a"));
    {
        XmlDocument doc;
        doc.parse(text);
        EXPECT_EQ(doc.text(path), "deep");
        EXPECT_TRUE(doc.isComplete());
        EXPECT_EQ(doc.depth(), DeepLevels);
        // One step deeper than the tree goes, so contains must fail.
        path.append(QStringLiteral("a"));
        EXPECT_FALSE(doc.contains(path));
        // The document goes out of scope here: freeing must not recurse either.
    }
}

TEST(XmlDocumentLimits, MillionLevelsNeverClosed)
{
    XmlDocument doc;
    // No level is ever closed, yet the attribute is still found three levels down.
    doc.parse(Repeated("<b x='1'>", DeepLevels));
    EXPECT_EQ(doc.attribute("x", {"b", "b", "b"}), "1");
    doc.parse("<c/>"); // the old tree is freed inside parse
    EXPECT_TRUE(doc.contains({"c"}));
}

TEST(XmlDocumentLimits, LongRunOfEmptyElements)
{
    XmlDocument doc;
    doc.parse("<r>" + Repeated("<e/>", DeepLevels) + "<z>1</z></r>");
    EXPECT_EQ(doc.text({"r", "z"}), "1");
    // Position 999999 is the last of the million e siblings; 1000000 lies past the end.
    EXPECT_TRUE(doc.contains({"r", "e//#=999999"}));
    EXPECT_FALSE(doc.contains({"r", "e//#=1000000"}));
}

TEST(XmlDocumentLimits, FiftyMegabytesOfElementsStopAtTheElementLimit)
{
    // Four bytes per <e/>, so 13,107,200 elements are offered, more than the element limit admits.
    const int count = 50 * 1024 * 1024 / 4;
    XmlDocument doc;
    doc.parse("<r>" + Repeated("<e/>", count));
    EXPECT_TRUE(doc.contains({"r"}));
    // The document element is one of the elements counted.
    const QString last = QStringLiteral("e//#=%1").arg(XmlDocument::MaxElements - 2);
    EXPECT_TRUE(doc.contains({"r", last}));
    // With r counted, MaxElements - 1 e elements are kept, at positions 0 to MaxElements - 2. The
    // next position is absent, and stopping early leaves the document incomplete.
    const QString beyond = QStringLiteral("e//#=%1").arg(XmlDocument::MaxElements - 1);
    EXPECT_FALSE(doc.contains({"r", beyond}));
    EXPECT_FALSE(doc.isComplete());
}

TEST(XmlDocumentLimits, FiftyMegabytesOfText)
{
    const QByteArray body(50 * 1024 * 1024, 'x');
    XmlDocument doc;
    doc.parse("<t>" + body + "</t>");
    // Characters are compared with bytes, which match here because every byte is an ASCII 'x'.
    EXPECT_EQ(doc.text({"t"}).size(), body.size());
}

TEST(XmlDocumentLimits, HugeTagWithManyAttributesStaysLinear)
{
    // Without a single quote anywhere, each value's search for one must not rescan the tag.
    XmlDocument doc;
    // Half a million attributes all named k: the later-wins rule still gives v, and the attribute
    // after them is still read.
    doc.parse("<a " + Repeated("k=\"v\" ", 500'000) + "last=\"1\"/>");
    EXPECT_EQ(doc.attribute("k", {"a"}), "v");
    EXPECT_EQ(doc.attribute("last", {"a"}), "1");
}

TEST(XmlDocumentLimits, TruncatedAtEveryByteNeverCrashes)
{
    const QByteArray full = "<?xml version=\"1.0\"?><adc_database><units><temp>F</temp></units>"
                            "<t a='1' b=\"2\"><![CDATA[<x>]]></t><!-- c --><e/></adc_database>";
    // Every prefix is parsed, from empty to whole. The unit reads as F or empty each time, and
    // only the full text counts as complete.
    for (qsizetype cut = 0; cut <= full.size(); ++cut) {
        XmlDocument doc;
        doc.parse(full.left(cut));
        const QString unit = doc.text({"adc_database", "units", "temp"});
        EXPECT_TRUE(unit.isEmpty() || unit == "F") << cut;
        EXPECT_EQ(doc.isComplete(), cut == full.size()) << cut;
    }
}

TEST(XmlDocumentLimits, RandomBytesNeverCrash)
{
    std::mt19937 random(20240601);
    // Bytes drawn mostly from the markers the reader looks for, so that every branch is reached.
    const QByteArray alphabet = QByteArrayLiteral("<>/!?[]=\"' \n-abCDATA\x00\xFF\xE9");
    for (int round = 0; round < 200; ++round) {
        QByteArray text(4096, '\0');
        for (char &c : text)
            c = alphabet[qsizetype(random() % alphabet.size())];
        XmlDocument doc;
        doc.parse(text);
        XmlChildList children;
        XmlAttributeMap attributes;
        doc.nthChildren(0, children, {"a"});
        doc.nthAttributes(0, attributes, {"a"});
        (void)doc.text({"a", "b//c=d", "a//#=1"});
    }
    SUCCEED();
}

// ---- Threads ---------------------------------------------------------------------------------

TEST(XmlDocumentThreads, ReaderSeesOneWholeDocumentAtATime)
{
    XmlDocument doc;
    doc.parse("<r><v>1</v><w>1</w></r>");
    std::atomic<bool> done{false};
    // The writer alternates two documents whose v and w always agree. It calls parse without
    // taking the lock here, so the test relies on parse taking the same lock before it swaps
    // trees.
    std::thread writer([&] {
        for (int i = 0; i < 2000; ++i)
            doc.parse(i % 2 ? "<r><v>1</v><w>1</w></r>" : "<r><v>2</v><w>2</w></r>");
        done = true;
    });
    int mixed = 0;
    int empty = 0;
    while (!done) {
        {
            // Holding the lock across both reads keeps a reparse from landing between them. mixed
            // counts reads from two different parses; empty counts a read that caught no tree.
            QMutexLocker locker(&doc.lock());
            const QString v = doc.text({"r", "v"});
            const QString w = doc.text({"r", "w"});
            mixed += v != w;
            empty += v.isEmpty();
        }
        // Yielding outside the lock gives the writer its chance to reparse between reads.
        std::this_thread::yield();
    }
    writer.join();
    EXPECT_EQ(mixed, 0);
    EXPECT_EQ(empty, 0);
}

} // namespace
