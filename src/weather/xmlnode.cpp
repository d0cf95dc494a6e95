/*
 * Holds one element of the parsed tree. It owns its children and keeps its attributes sorted by
 * key, and after sortChildren() its children sorted by name, so lookups are binary searches. The
 * builder appends in document order and sorts afterwards; the stable sorts keep document order
 * among equal names, and that order decides which element index 0 or "first match" means.
 */
#include "weather/xmlnode.h"

#include <algorithm>

namespace {

bool NameLess(const std::unique_ptr<XmlNode> &a, const std::unique_ptr<XmlNode> &b)
{
    return a->name() < b->name();
}

} // namespace

XmlNode::XmlNode(const QByteArray &name)
    : m_name(name)
{}

XmlNode::~XmlNode()
{
    // Each node taken from the pending list hands its children over before it dies, so no
    // destructor ever has more than one level of children to free.
    std::vector<std::unique_ptr<XmlNode>> pending = std::move(m_children);
    // Example: for a chain a, b, c, a's destructor moves b out, b hands c to the list and is freed
    // childless, and then c is freed. The stack depth stays the same however deep the chain goes.
    while (!pending.empty()) {
        std::unique_ptr<XmlNode> node = std::move(pending.back());
        pending.pop_back();
        for (auto &child : node->m_children)
            pending.push_back(std::move(child));
        node->m_children.clear();
    }
}

QByteArray XmlNode::attribute(QByteArrayView name) const
{
    // Binary search over keys sorted by setAttributes(). A missing key gives an empty array, the
    // same as an attribute written empty.
    const auto it = std::lower_bound(
        m_attributes.begin(), m_attributes.end(), name,
        [](const Attribute &a, QByteArrayView key) { return QByteArrayView(a.first) < key; });
    if (it != m_attributes.end() && QByteArrayView(it->first) == name)
        return it->second;
    return {};
}

const XmlNode *XmlNode::childAt(int index) const
{
    if (index < 0 || index >= int(m_children.size()))
        return nullptr;
    return m_children[size_t(index)].get();
}

std::pair<std::vector<std::unique_ptr<XmlNode>>::const_iterator,
          std::vector<std::unique_ptr<XmlNode>>::const_iterator>
XmlNode::childRange(QByteArrayView name) const
{
    // Finds the run of children with exactly this name by binary search. The result is only right
    // once sortChildren() has ordered the list, as build() does after parsing.
    const auto first = std::lower_bound(m_children.begin(), m_children.end(), name,
                                        [](const std::unique_ptr<XmlNode> &n, QByteArrayView key) {
                                            return QByteArrayView(n->m_name) < key;
                                        });
    const auto last = std::upper_bound(first, m_children.end(), name,
                                       [](QByteArrayView key, const std::unique_ptr<XmlNode> &n) {
                                           return key < QByteArrayView(n->m_name);
                                       });
    return {first, last};
}

int XmlNode::childCount(QByteArrayView name) const
{
    const auto [first, last] = childRange(name);
    return int(last - first);
}

const XmlNode *XmlNode::child(QByteArrayView name, int index) const
{
    const auto [first, last] = childRange(name);
    // The index counts within that run, so child("day", 1) is the second day child in document
    // order.
    if (index < 0 || index >= last - first)
        return nullptr;
    return (first + index)->get();
}

const XmlNode *XmlNode::childWithAttribute(QByteArrayView name, QByteArrayView key,
                                           QByteArrayView value) const
{
    const auto [first, last] = childRange(name);
    for (auto it = first; it != last; ++it) {
        // Linear scan within the run that returns the first match in document order. Because
        // attribute() gives an empty array for a missing key, an empty value also matches a child
        // without that attribute.
        if (QByteArrayView((*it)->attribute(key)) == value)
            return it->get();
    }
    return nullptr;
}

void XmlNode::appendSegment(QByteArrayView segment)
{
    // Segments are joined by a line feed; an empty segment after earlier text still adds one.
    if (!m_text.isEmpty())
        m_text.append('\n');
    m_text.append(segment);
}

void XmlNode::setAttributes(std::vector<Attribute> attributes)
{
    // Sorting once keeps tags with very many attributes linear-logarithmic.
    std::stable_sort(attributes.begin(), attributes.end(),
                     [](const Attribute &a, const Attribute &b) { return a.first < b.first; });
    m_attributes.clear();
    m_attributes.reserve(attributes.size());
    for (auto &attribute : attributes) {
        // Sorting puts duplicate keys next to each other in document order, so the later value
        // wins: a="1" a="2" keeps "2".
        if (!m_attributes.empty() && m_attributes.back().first == attribute.first)
            m_attributes.back().second = std::move(attribute.second);
        else
            m_attributes.push_back(std::move(attribute));
    }
}

XmlNode *XmlNode::addChild(std::unique_ptr<XmlNode> child)
{
    m_children.push_back(std::move(child));
    return m_children.back().get();
}

void XmlNode::sortChildren()
{
    if (m_children.size() > 1)
        std::stable_sort(m_children.begin(), m_children.end(), NameLess);
}
