#pragma once

#include <memory>
#include <utility>
#include <vector>

#include <QByteArray>
#include <QByteArrayView>

class XmlDocument;

// One element of an XmlDocument tree. Names and texts are UTF-8 bytes as found in the document:
// texts are raw (not trimmed, entity references left alone), attribute names and values trimmed.
// Attributes are ordered by name (byte order, one value per name); children are ordered by name
// (byte order), children of the same name in document order. Only XmlDocument builds nodes.
class XmlNode
{
public:
    using Attribute = std::pair<QByteArray, QByteArray>;

    explicit XmlNode(const QByteArray &name);
    // Frees the subtree without recursion, so that any nesting depth is safe.
    ~XmlNode();
    XmlNode(const XmlNode &) = delete;
    XmlNode &operator=(const XmlNode &) = delete;

    const QByteArray &name() const { return m_name; }
    const QByteArray &text() const { return m_text; }
    const std::vector<Attribute> &attributes() const { return m_attributes; }
    // Empty when the attribute is missing.
    QByteArray attribute(QByteArrayView name) const;

    int childCount() const { return int(m_children.size()); }
    // The index-th child in the order by name, then document order.
    const XmlNode *childAt(int index) const;
    // Number of children with this name.
    int childCount(QByteArrayView name) const;
    // The index-th (0-based, document order) child with this name, or nullptr.
    const XmlNode *child(QByteArrayView name, int index = 0) const;
    // The first child with this name whose attribute key equals value exactly (a missing attribute
    // counts as empty), or nullptr.
    const XmlNode *childWithAttribute(QByteArrayView name, QByteArrayView key,
                                      QByteArrayView value) const;

private:
    friend class XmlDocument;

    // A segment of character data: after non-empty text a line feed comes first.
    void appendSegment(QByteArrayView segment);
    // Attributes in the order written; of a repeated name the last one counts.
    void setAttributes(std::vector<Attribute> attributes);
    XmlNode *addChild(std::unique_ptr<XmlNode> child);
    // Brings the children into name order; the parser adds them in document order.
    void sortChildren();
    std::pair<std::vector<std::unique_ptr<XmlNode>>::const_iterator,
              std::vector<std::unique_ptr<XmlNode>>::const_iterator>
    childRange(QByteArrayView name) const;

    QByteArray m_name;
    QByteArray m_text;
    std::vector<Attribute> m_attributes;
    std::vector<std::unique_ptr<XmlNode>> m_children;
};
