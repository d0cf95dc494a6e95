/*
 * Builds a tree of XmlNode elements from loosely formed XML in one forward pass and answers path
 * queries on it under the document's lock. parse() clears the tree, converts the bytes to UTF-8
 * and hands them to build(). build() scans from each "<" to the next ">", keeps open elements on
 * an explicit stack and attaches the text before each tag to the innermost open element; at the
 * end it sorts every child list by name. Queries go through walk(), which applies each path step
 * with ApplyStep() starting at the unnamed root node.
 */
#include "weather/xmldocument.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <mutex>
#include <vector>

#include <QMutexLocker>
#include <QSet>

#include "weather/xmlencoding.h"

namespace {

// Longer names are cut after this many bytes, and the rest of the name is then read as attribute
// text.
constexpr qsizetype MaxNameLength = 2047;

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v';
}

// A decimal integer from the start of the text (blanks and a sign allowed); 0 without digits.
int DecimalValue(QByteArrayView text)
{
    qsizetype i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    // Kept in 64 bits so the overflow test fires before the int range is left. "99999999999" gives
    // the int maximum, "-99999999999" gives the int minimum, and "12x" gives 12.
    qint64 value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > std::numeric_limits<int>::max())
            return negative ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
    }
    return int(negative ? -value : value);
}

// The next occurrence of one character at or after a position, remembered so that a run of
// searches over the same text moves only forward.
class ForwardFinder
{
public:
    ForwardFinder(QByteArrayView text, char c)
        : m_text(text)
        , m_char(c)
    {}
    // Positions passed in must not decrease. A cached hit at or after the new position is returned
    // without a search, which is only right if the earlier search started no later. A miss stays a
    // miss for every later call.
    qsizetype from(qsizetype position)
    {
        if (m_found == None)
            return -1;
        if (m_found == Unknown || m_found < position) {
            const void *hit = position < m_text.size()
                                  ? std::memchr(m_text.data() + position, m_char,
                                                size_t(m_text.size() - position))
                                  : nullptr;
            m_found = hit ? static_cast<const char *>(hit) - m_text.data() : None;
        }
        return m_found == None ? -1 : m_found;
    }

private:
    static constexpr qsizetype Unknown = -2;
    static constexpr qsizetype None = -1;
    QByteArrayView m_text;
    char m_char;
    qsizetype m_found = Unknown;
};

// Attribute text runs from the end of the tag name through the closing ">". A value needs quotes;
// an unquoted one is not seen, and the next quoted value goes to the name before the "=".
std::vector<XmlNode::Attribute> ParseAttributes(QByteArrayView text, int &budget)
{
    std::vector<XmlNode::Attribute> attributes;
    ForwardFinder equals(text, '=');
    ForwardFinder doubleQuote(text, '"');
    ForwardFinder singleQuote(text, '\'');
    qsizetype offset = 0;
    // Example: for ` id="7" unit='C'/>` the first "=" is at 3 and its double quote opens at 4 and
    // closes at 6, giving ("id", "7"). The next round starts at 7 and gives ("unit", "C"). The
    // budget is shared by the whole document, so once it reaches 0 no later tag gets attributes.
    while (offset < text.size() && budget > 0) {
        const qsizetype eq = equals.from(offset);
        if (eq < 0)
            break;
        const qsizetype dq = doubleQuote.from(eq + 1);
        const qsizetype sq = singleQuote.from(eq + 1);
        if (dq < 0 && sq < 0)
            break;
        // Whichever quote kind comes first after "=" opens the value, so a double-quoted value may
        // hold single quotes and the other way round.
        const bool useDouble = sq < 0 || (dq >= 0 && dq < sq);
        const qsizetype open = useDouble ? dq : sq;
        const qsizetype close = useDouble ? doubleQuote.from(open + 1) : singleQuote.from(open + 1);
        if (close < 0)
            break;
        attributes.emplace_back(XmlDocument::trimmed(text.sliced(offset, eq - offset)),
                                XmlDocument::trimmed(text.sliced(open + 1, close - open - 1)));
        --budget;
        offset = close + 1;
    }
    return attributes;
}

// Example: "day//#=2" splits into name "day", key "#" and value "2", and returns the day child at
// index 2. "location//id=7" returns the first location child whose id is "7". A step without "//"
// is child(step, 0).
const XmlNode *ApplyStep(const XmlNode *node, const QByteArray &step)
{
    const qsizetype separator = step.indexOf("//");
    if (separator < 0)
        return node->child(step, 0);
    const QByteArrayView name = QByteArrayView(step).first(separator);
    const QByteArrayView condition = QByteArrayView(step).sliced(separator + 2);
    const qsizetype eq = condition.indexOf(QByteArrayView("="));
    const QByteArrayView key = eq < 0 ? condition : condition.first(eq);
    const QByteArrayView value = eq < 0 ? condition : condition.sliced(eq + 1);
    if (node->childCount(name) == 0)
        return nullptr;
    if (key == "#") {
        const int position = DecimalValue(value);
        // Zero, negative and non-numeric counts all pick index 0.
        return node->child(name, position >= 1 ? position : 0);
    }
    return node->childWithAttribute(name, key, value);
}

} // namespace

XmlDocument::XmlDocument()
    : m_root(std::make_unique<XmlNode>(QByteArrayLiteral("root")))
{}

XmlDocument::~XmlDocument() = default;

QByteArray XmlDocument::trimmed(QByteArrayView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin).toByteArray();
}

void XmlDocument::clear()
{
    QMutexLocker locker(&m_lock);
    m_root = std::make_unique<XmlNode>(QByteArrayLiteral("root"));
    m_complete = false;
    m_depth = 0;
}

void XmlDocument::swap(XmlDocument &other)
{
    if (&other == this)
        return;
    // std::scoped_lock takes both mutexes with deadlock avoidance, so two threads swapping the
    // same pair in opposite directions cannot block each other.
    std::scoped_lock locker(m_lock, other.m_lock);
    std::swap(m_root, other.m_root);
    std::swap(m_complete, other.m_complete);
    std::swap(m_depth, other.m_depth);
}

void XmlDocument::parse(const QByteArray &text)
{
    QMutexLocker locker(&m_lock);
    // clear() locks the same mutex again, which a recursive mutex allows.
    clear();
    build(XmlEncoding::toUtf8(text));
}

void XmlDocument::build(const QByteArray &s)
{
    const char *const d = s.constData();
    const qsizetype n = s.size();
    // The open elements, innermost last; the parser's levels without a call stack.
    std::vector<XmlNode *> open{m_root.get()};
    // Equal names share one buffer.
    QSet<QByteArray> names;
    int elements = 0;
    int attributeBudget = MaxAttributes;
    qsizetype position = 0;
    // Whether the text ran out before its end (a cut tag or section, the element limit), and
    // whether the last tag so far closed the document element.
    bool stoppedEarly = true;
    QByteArray topName;
    bool topClosed = false;

    while (true) {
        const qsizetype lt = position < n ? s.indexOf('<', position) : -1;
        if (lt < 0) {
            stoppedEarly = false;
            break;
        }
        // A "<" with no ">" after it leaves stoppedEarly true, so the document counts as
        // incomplete.
        qsizetype gt = s.indexOf('>', lt + 1);
        if (gt < 0)
            break;
        // A CDATA section is taken whole; the tag that matters is the next one after its "]]".
        qsizetype tagStart = lt;
        const bool cdata = n - lt - 1 >= 8 && std::memcmp(d + lt + 1, "![CDATA[", 8) == 0;
        if (cdata) {
            const qsizetype close = s.indexOf("]]", lt + 9);
            if (close < 0)
                break;
            // The "]]" marks the end of the section. The next "<" after it is the tag handled in
            // this round, and the section's bytes fall into the segment before that tag.
            tagStart = s.indexOf('<', close + 2);
            if (tagStart < 0)
                break;
            gt = s.indexOf('>', tagStart + 1);
            if (gt < 0)
                break;
        }

        XmlNode *parent = open.back();
        // Every tag, closing ones included, first hands the text since the previous tag to the
        // innermost open element. Text before the document element lands on the root.
        const QByteArrayView segment(d + position, tagStart - position);
        if (cdata) {
            QByteArray unwrapped = segment.toByteArray();
            // Drops the 9 bytes of "<![CDATA[" and the last "]]>", so "<![CDATA[x<y]]>" is stored
            // as "x<y" even though it holds a "<".
            unwrapped.remove(lt - position, 9);
            const qsizetype end = unwrapped.lastIndexOf("]]>");
            if (end >= 0)
                unwrapped.remove(end, 3);
            parent->appendSegment(unwrapped);
        } else {
            parent->appendSegment(segment);
        }

        qsizetype nameStart = tagStart + 1;
        while (nameStart < gt && IsBlank(d[nameStart]))
            ++nameStart;
        qsizetype nameEnd = nameStart;
        // The name ends at a blank, at ">" or at the length limit. A "/" just before ">" is
        // chopped, so <br/> gives "br".
        while (nameEnd < gt && nameEnd - nameStart < MaxNameLength && !IsBlank(d[nameEnd]))
            ++nameEnd;
        QByteArrayView name(d + nameStart, nameEnd - nameStart);
        if (name.endsWith('/'))
            name.chop(1);
        position = gt + 1;

        // Declarations, processing instructions and comments make no node; a comment ends at its
        // first ">".
        if (name.isEmpty() || name.startsWith('?') || name.startsWith("!--"))
            continue;
        if (name.startsWith('/')) {
            // Recomputed by every closing tag. In <a></a></b> the final </b> sets it false again,
            // so only a last tag that closes the document element makes the text complete.
            topClosed = !topName.isEmpty() && name.sliced(1) == topName;
            // Closes the current level whatever its name; at the top it ends the parse.
            if (open.size() == 1) {
                stoppedEarly = false;
                break;
            }
            open.pop_back();
            continue;
        }

        // Stopping here leaves stoppedEarly true, so hitting the limit reads as an incomplete
        // document.
        if (elements >= MaxElements)
            break;
        const bool empty = d[gt - 1] == '/';
        if (open.size() == 1 && topName.isEmpty())
            topName = name.toByteArray();
        // Every new element resets this, so it stays true only if nothing opens after the document
        // element has closed.
        topClosed = empty && open.size() == 1 && name == topName;
        ++elements;
        auto shared = names.constFind(name.toByteArray());
        if (shared == names.cend())
            shared = names.insert(name.toByteArray());
        auto node = std::make_unique<XmlNode>(*shared);
        const qsizetype attributesStart = nameStart + name.size();
        node->setAttributes(ParseAttributes(
            QByteArrayView(d + attributesStart, gt + 1 - attributesStart), attributeBudget));
        XmlNode *element = parent->addChild(std::move(node));
        if (!empty) {
            open.push_back(element);
            // open holds the root too, so pushing the document element gives size 2 and depth 1.
            // An empty element counts one level below its parent without being pushed, so
            // <a><b/></a> gives depth 2.
            m_depth = std::max(m_depth, int(open.size()) - 1);
        } else {
            m_depth = std::max(m_depth, int(open.size()));
        }
    }
    m_complete = !stoppedEarly && topClosed;

    // Children were added in document order; bring every list into name order.
    std::vector<XmlNode *> pending{m_root.get()};
    // Each sort touches only one node's list, so the visiting order does not matter. The sort is
    // needed because XmlNode finds children by name with a binary search.
    while (!pending.empty()) {
        XmlNode *node = pending.back();
        pending.pop_back();
        node->sortChildren();
        for (auto &child : node->m_children)
            pending.push_back(child.get());
    }
}

const XmlNode *XmlDocument::walk(const QStringList &path, bool countLast,
                                 QByteArray *lastName) const
{
    qsizetype steps = 0;
    while (steps < path.size() && !path[steps].isEmpty())
        ++steps;
    // The last counted step is kept back as a plain child name: {"a", "day"} walks only to a and
    // returns "day" in lastName. An empty path gives nullptr.
    if (countLast) {
        if (steps == 0)
            return nullptr;
        --steps;
        *lastName = path[steps].toUtf8();
    }
    const XmlNode *node = m_root.get();
    for (qsizetype i = 0; i < steps && node; ++i)
        node = ApplyStep(node, path[i].toUtf8());
    return node;
}

const XmlNode *XmlDocument::nthNode(int index, const QStringList &path) const
{
    QByteArray name;
    const XmlNode *parent = walk(path, true, &name);
    return parent ? parent->child(name, index) : nullptr;
}

bool XmlDocument::isEmpty() const
{
    QMutexLocker locker(&m_lock);
    return m_root->childCount() == 0;
}

bool XmlDocument::isComplete() const
{
    QMutexLocker locker(&m_lock);
    return m_complete;
}

int XmlDocument::depth() const
{
    QMutexLocker locker(&m_lock);
    return m_depth;
}

bool XmlDocument::contains(const QStringList &path) const
{
    QMutexLocker locker(&m_lock);
    return walk(path, false, nullptr) != nullptr;
}

QString XmlDocument::text(const QStringList &path) const
{
    QMutexLocker locker(&m_lock);
    const XmlNode *node = walk(path, false, nullptr);
    return node ? QString::fromUtf8(trimmed(node->text())) : QString();
}

QString XmlDocument::attribute(const QString &name, const QStringList &path) const
{
    QMutexLocker locker(&m_lock);
    const XmlNode *node = walk(path, false, nullptr);
    return node ? QString::fromUtf8(node->attribute(name.toUtf8())) : QString();
}

QString XmlDocument::nthText(int index, const QStringList &path) const
{
    QMutexLocker locker(&m_lock);
    const XmlNode *node = nthNode(index, path);
    // Unlike text(), this returns the raw text: it is not trimmed, and the line feeds between
    // segments stay.
    return node ? QString::fromUtf8(node->text()) : QString();
}

QString XmlDocument::nthAttributes(int index, XmlAttributeMap &attributes,
                                   const QStringList &path) const
{
    QMutexLocker locker(&m_lock);
    attributes.clear();
    const XmlNode *node = nthNode(index, path);
    if (!node)
        return {};
    for (const auto &[key, value] : node->attributes())
        attributes[QString::fromUtf8(key)] = QString::fromUtf8(value);
    return QString::fromUtf8(node->text());
}

void XmlDocument::nthChildren(int index, XmlChildList &children, const QStringList &path) const
{
    QMutexLocker locker(&m_lock);
    children.clear();
    const XmlNode *node = nthNode(index, path);
    if (!node)
        return;
    children.reserve(node->childCount());
    for (int i = 0; i < node->childCount(); ++i) {
        const XmlNode *child = node->childAt(i);
        children.append({QString::fromUtf8(child->name()), QString::fromUtf8(child->text())});
    }
}
