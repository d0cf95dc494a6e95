// The mark-up of cell notes and hover texts: read line by line, measured and drawn as the hover
// box and the day cells draw it.
#include <cstddef>
#include <cstdint>

#include <QFont>
#include <QImage>
#include <QPainter>

#include "display/markuppainter.h"
#include "display/markuptext.h"
#include "display/picturecache.h"
#include "fuzzsupport.h"

// The font stack (fontconfig, FreeType, HarfBuzz, Qt's font engines) keeps caches that are never
// freed and that the leak checker cannot see through Qt's thread storage; only those are left out.
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libfontconfig.so\nleak:libfreetype.so\nleak:libharfbuzz.so\nleak:libQt6Gui.so\n";
}

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    Fuzz::Prepare(argc, argv, Fuzz::App::Gui);
    // A picture a weather-icon code may name.
    QImage icon(4, 4, QImage::Format_ARGB32);
    icon.fill(Qt::red);
    icon.save(Fuzz::Folder() + QStringLiteral("/icon.png"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(Fuzz::Bytes(data, size));
    const QString stripped = MarkupText::StripMarkup(text);
    if (MarkupText::StripMarkup(stripped).size() > stripped.size())
        Fuzz::Fail("stripping never adds text");

    QImage image(160, 120, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    for (bool wrap : {false, true}) {
        MarkupPainter markup(painter, font, 0x000000, wrap);
        QRect box(2, 2, 150, 110);
        for (const QString &line : MarkupText::SplitLines(text, wrap)) {
            const MarkupLine parsed = MarkupText::ParseLine(line);
            if (parsed.margin < 0)
                Fuzz::Fail("a margin is never negative");
            markup.MeasureMarkupLine(line, 150);
            markup.DrawMarkupLine(line, box, wrap);
            if (box.top() > 4000)
                break;
        }
    }
    painter.end();
    // Pictures named by the text are not kept from one input to the next.
    PictureCache::instance().Clear();
    return 0;
}
