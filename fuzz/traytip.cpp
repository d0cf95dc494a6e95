// The tray tooltip's format language. The input is a format, optionally followed by a NUL and
// a main feed document whose values fill the codes.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "fuzzsupport.h"
#include "weather/traytip.h"
#include "weather/traytipvalues.h"
#include "weather/xmldocument.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    Fuzz::Prepare(argc, argv, Fuzz::App::Core);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray head;
    QByteArray tail;
    Fuzz::SplitAtNul(Fuzz::Bytes(data, size), head, tail);
    const QString format = QString::fromUtf8(head);

    XmlDocument document;
    document.parse(tail);
    TrayTipValues values = TrayTipValues::fromDocument(document);
    if (!values.hasData) {
        // Without a feed every code still has something to replace.
        values.hasData = true;
        values.temperature = QStringLiteral("%T%t");
        values.weatherText = format.left(40);
        values.city = QStringLiteral("%L");
        values.windDirection = QStringLiteral("\\n");
    }

    const QString tip = TrayTip::tipText(format, values);
    const QString limited = TrayTip::Limit(tip);
    if (limited.size() > TrayTip::Capacity - 1)
        Fuzz::Fail("a limited tip must fit the shell's buffer");
    if (!limited.isEmpty() && limited.back().isHighSurrogate())
        Fuzz::Fail("a limited tip must not end in half a character");
    for (int capacity : {1, 2, 3})
        if (TrayTip::Limit(tip, capacity).size() > capacity - 1)
            Fuzz::Fail("a limited tip must fit its buffer");

    // The option page's boxes read from a format and the format they make tick the same boxes.
    const TrayTip::Boxes boxes = TrayTip::BoxesFromFormat(format);
    const TrayTip::Boxes again = TrayTip::BoxesFromFormat(TrayTip::FormatFromBoxes(boxes));
    if (std::memcmp(&boxes, &again, sizeof boxes) != 0)
        Fuzz::Fail("the boxes' own format must tick the same boxes");
    return 0;
}
