// The XML reader and its path queries. The input is a document, optionally preceded by a query
// and a NUL: steps separated by "|" ("adc_database|currentconditions|temperature").
#include <cstddef>
#include <cstdint>

#include "fuzzsupport.h"
#include "weather/xmldocument.h"

namespace {
void Query(const XmlDocument &document, const QStringList &path)
{
    document.contains(path);
    document.text(path);
    document.attribute(QStringLiteral("id"), path);
    if (!path.isEmpty())
        document.attribute(path.last(), path);
    XmlAttributeMap attributes;
    XmlChildList children;
    for (int index : {0, 1, 7, -1}) {
        document.nthText(index, path);
        document.nthAttributes(index, attributes, path);
        document.nthChildren(index, children, path);
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    Fuzz::Prepare(argc, argv, Fuzz::App::Core);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = Fuzz::Bytes(data, size);
    QByteArray head;
    QByteArray tail;
    Fuzz::SplitAtNul(input, head, tail);
    // Without a NUL the whole input is the document.
    const bool hasQuery = input.contains('\0');
    const QByteArray text = hasQuery ? tail : head;

    XmlDocument document;
    document.parse(text);
    const bool empty = document.isEmpty();
    const int depth = document.depth();
    if (empty != (depth == 0))
        Fuzz::Fail("an empty tree must have no depth");
    if (empty && document.isComplete())
        Fuzz::Fail("an empty tree is not a complete document");
    document.isComplete();

    if (hasQuery)
        Query(document, QString::fromUtf8(head).split(QLatin1Char('|')));
    for (const QStringList &path :
         {QStringList{}, QStringList{QStringLiteral("adc_database"), QStringLiteral("failure")},
          QStringList{QStringLiteral("rss"), QStringLiteral("channel"), QStringLiteral("item")},
          QStringList{QStringLiteral("dwml"), QStringLiteral("data"),
                      QStringLiteral("time-layout//#=1"), QStringLiteral("start-valid-time")},
          QStringList{QStringLiteral("adc_database"), QStringLiteral("forecast"),
                      QStringLiteral("day//number=2"), QStringLiteral("daytime")}})
        Query(document, path);

    // A second parse over a used document, and a swap, leave a sound tree.
    XmlDocument other;
    other.parse(text.left(text.size() / 2));
    other.swap(document);
    document.text({QStringLiteral("a")});
    other.clear();
    if (!other.isEmpty())
        Fuzz::Fail("a cleared document must be empty");
    return 0;
}
