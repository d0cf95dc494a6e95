// The two small feed documents: the location search's list and the alert feed (RSS). The first
// byte of the input chooses the feed; the rest is the document.
#include <cstddef>
#include <cstdint>

#include "fuzzsupport.h"
#include "weather/locationfeed.h"
#include "weather/locationlistsink.h"
#include "weather/severefeed.h"

namespace {
class Rows : public LocationListSink
{
public:
    void clearRows() override { m_rows = 0; }
    int addRow(const QString &text, const QString &identifier) override
    {
        if (identifier.isEmpty())
            Fuzz::Fail("a listed place has an identifier");
        Q_UNUSED(text);
        return m_rows++;
    }
    void selectRow(int row) override
    {
        if (row < 0 || row >= m_rows)
            Fuzz::Fail("the selected row exists");
    }
    int rowCount() const override { return m_rows; }

private:
    int m_rows = 0;
};
} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    Fuzz::Prepare(argc, argv, Fuzz::App::Core);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray text = Fuzz::Bytes(data + 1, size - 1);
    const QString folder = Fuzz::Folder();
    if (data[0] % 2 == 0) {
        LocationFeed locations(folder);
        if (locations.loadText(text)) {
            Rows rows;
            locations.fillList(rows, QStringLiteral("cityId:1"));
        }
    } else {
        SevereFeed severe(folder);
        if (severe.loadText(text))
            severe.title();
    }
    return 0;
}
