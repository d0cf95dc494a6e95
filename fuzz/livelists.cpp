// The place search and alert answers of the live source, read from JSON and written as the
// location list and the alert feed, which the program's own feeds must then accept.
#include <cstddef>
#include <cstdint>

#include <QJsonObject>

#include "fuzzsupport.h"
#include "weather/livefetch.h"
#include "weather/livegeocoding.h"
#include "weather/locationfeed.h"
#include "weather/nwsalerts.h"
#include "weather/severefeed.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    Fuzz::Prepare(argc, argv, Fuzz::App::Core);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    LiveFetch fetch;
    if (!fetch.read(Fuzz::Bytes(data, size), 200))
        return 0;
    const QJsonObject answer = fetch.document().object();
    const QString folder = Fuzz::Folder();

    LiveGeocoding places;
    if (places.read(answer)) {
        for (const LiveGeocoding::Place &place : places.places())
            place.name();
        if (!places.places().isEmpty()) {
            LocationFeed feed(folder);
            if (!feed.loadText(places.locationList()))
                Fuzz::Fail("the location list written from a read search must be accepted");
        }
    }

    NwsAlerts alerts;
    if (alerts.read(answer)) {
        for (const NwsAlerts::Alert &alert : alerts.alerts())
            NwsAlerts::SeverityRank(alert.severity);
        if (!alerts.alerts().isEmpty()) {
            SevereFeed severe(folder);
            if (!severe.loadText(alerts.rss(QStringLiteral("https://example.invalid/a?b=1&c=2"))))
                Fuzz::Fail("the alert feed written from read alerts must be accepted");
            severe.title();
        }
    }
    return 0;
}
