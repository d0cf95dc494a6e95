#pragma once

#include <map>
#include <memory>
#include <utility>

#include <QByteArray>
#include <QList>
#include <QRecursiveMutex>
#include <QString>
#include <QStringList>

#include "weather/xmlnode.h"

using XmlAttributeMap = std::map<QString, QString>;
using XmlChildList = QList<std::pair<QString, QString>>;

// The weather feeds' forgiving XML reader. It looks for markers ("<", ">", "]]", "=", quotes)
// instead of tokenising, never rejects a document and keeps what it built when the text ends
// early. Queries name a path of element steps from the top; the document element is the first
// step (for instance {"adc_database", "failure"}). A step is a plain name, "name//key=value" (the
// first child whose attribute key is value) or "name//#=n" (the n-th child of that name, 0-based).
// An empty step ends the path.
//
// Building, freeing and querying use no recursion, so any nesting depth is safe. Every public
// operation holds the document's own re-entrant lock: a query on one thread never sees a tree
// half built by another.
class XmlDocument
{
public:
    // Elements beyond this many are not built (the parse stops as if the text ended there);
    // it bounds the memory a hostile document can take.
    static constexpr int MaxElements = 2'000'000;
    // Attributes beyond this many in one document are dropped, for the same reason.
    static constexpr int MaxAttributes = 2'000'000;

    XmlDocument();
    ~XmlDocument();
    XmlDocument(const XmlDocument &) = delete;
    XmlDocument &operator=(const XmlDocument &) = delete;

    // Replaces the tree by the parse of text (bytes; a declared single-byte encoding is turned
    // into UTF-8 first).
    void parse(const QByteArray &text);
    void clear();
    // Exchanges the trees of two documents, under both locks.
    void swap(XmlDocument &other);

    // True when the tree holds no element.
    bool isEmpty() const;
    // True when every step of the path finds a node.
    bool contains(const QStringList &path) const;
    // True when the whole text was read and its last tag closed the document element (or that
    // element was written empty). A text cut short, or one that stopped at the element limit, is
    // not complete; stray unclosed tags inside the document do not matter.
    bool isComplete() const;
    // The deepest nesting of elements; the document element alone is 1.
    int depth() const;

    // The found node's text, trimmed; empty when a step finds nothing.
    QString text(const QStringList &path) const;
    // The found node's attribute value; empty when the node or the attribute is missing.
    QString attribute(const QString &name, const QStringList &path) const;
    // All steps but the last are walked; the last is the plain name of the children counted.
    // The index-th of them (0-based, document order): its raw text.
    QString nthText(int index, const QStringList &path) const;
    // As nthText; attributes receives a copy of that node's attributes (cleared first).
    QString nthAttributes(int index, XmlAttributeMap &attributes, const QStringList &path) const;
    // As nthText; children receives (name, raw text) for each child of that node, in the order
    // by name, then document order (cleared first).
    void nthChildren(int index, XmlChildList &children, const QStringList &path) const;

    // The document's lock, for a caller that wants several queries to see one document.
    QRecursiveMutex &lock() const { return m_lock; }

    // Trims space, carriage return, line feed, vertical and horizontal tab at both ends.
    static QByteArray trimmed(QByteArrayView text);

private:
    // Walks the path; with countLast the last step is not applied and is returned in lastName.
    const XmlNode *walk(const QStringList &path, bool countLast, QByteArray *lastName) const;
    const XmlNode *nthNode(int index, const QStringList &path) const;
    void build(const QByteArray &text);

    mutable QRecursiveMutex m_lock;
    std::unique_ptr<XmlNode> m_root;
    bool m_complete = false;
    int m_depth = 0;
};
