/*
 * Times XmlDocument on a built document of about 200 kB, both parsing it whole and running two
 * path queries against a parsed copy. FeedDocumentText appends alike blocks until it reaches that
 * size, so the parameters and temperature elements that the query path names recur in every block.
 */
#include <benchmark/benchmark.h>

#include <QByteArray>

#include "weather/xmldocument.h"

namespace {

// About 200 kB shaped like the hourly forecast: time layouts and long value lists under
// parameters, with attributes, indentation and a CDATA section here and there.
QByteArray FeedDocumentText()
{
    QByteArray text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<dwml version=\"1.0\">\n"
                      "  <head><product><title><![CDATA[Point <b>forecast</b>]]></title>"
                      "</product></head>\n  <data>\n";
    int layout = 0;
    // Whole blocks are appended until the text reaches 200 * 1024 bytes, so it ends at most one
    // block past that.
    while (text.size() < 200 * 1024) {
        // Each block gets its own key, which its temperature element then names; for example,
        // layout 3 gives "k-p1h-n3-1".
        const QByteArray key = "k-p1h-n" + QByteArray::number(layout) + "-1";
        text += "    <time-layout time-coordinate=\"local\" summarization=\"none\">\n"
                "      <layout-key>" +
                key + "</layout-key>\n";
        // Hours are padded to two digits, so 7 gives "07".
        for (int hour = 0; hour < 24; ++hour)
            text += "      <start-valid-time>2024-06-01T" +
                    QByteArray::number(hour).rightJustified(2, '0') +
                    ":00:00-07:00</start-valid-time>\n";
        text += "    </time-layout>\n    <parameters applicable-location=\"point1\">\n"
                "      <temperature type=\"hourly\" units=\"Fahrenheit\" time-layout=\"" +
                key + "\">\n        <name>Temperature</name>\n";
        for (int hour = 0; hour < 24; ++hour)
            text += "        <value>" + QByteArray::number(50 + hour) + "</value>\n";
        text += "      </temperature>\n    </parameters>\n";
        ++layout;
    }
    return text + "  </data>\n</dwml>\n";
}

void BM_ParseFeedDocument(benchmark::State &state)
{
    const QByteArray text = FeedDocumentText();
    XmlDocument doc;
    for (auto _ : state) {
        // The same document object is parsed again on each pass.
        doc.parse(text);
        benchmark::DoNotOptimize(doc.isEmpty());
    }
    // Reported as input bytes parsed per second.
    state.SetBytesProcessed(int64_t(state.iterations()) * text.size());
}
BENCHMARK(BM_ParseFeedDocument);

void BM_QueryFeedDocument(benchmark::State &state)
{
    XmlDocument doc;
    // Parsed once, outside the timed loop, so only the queries are measured.
    doc.parse(FeedDocumentText());
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            doc.nthText(12, {"dwml", "data", "parameters", "temperature//type=hourly", "value"}));
        benchmark::DoNotOptimize(doc.attribute(
            "time-layout", {"dwml", "data", "parameters", "temperature//type=hourly"}));
    }
}
BENCHMARK(BM_QueryFeedDocument);

} // namespace
