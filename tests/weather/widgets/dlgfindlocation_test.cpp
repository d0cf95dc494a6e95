/*
 * Drives the location-finding dialog through its child widgets, found by object name, against the
 * fixture's local HTTP server and a cache folder. Each test builds a dialog from a current
 * location id, sometimes after writing the results file the dialog reads when it opens. It then
 * types, clicks and checks the list rows, each control's enabled state, and the id and display
 * name the dialog hands back. Message boxes are answered by a scripted prompt that records
 * caption, icon and text. The live-source tests switch the source setting before the dialog is
 * built.
 */
#include <gtest/gtest.h>

#include <thread>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSaveFile>
#include <QTimer>

#include "../weathertestsupport.h"
#include "app/datafolder.h"
#include "dialogtesting.h"
#include "screenshot.h"
#include "scriptedprompt.h"
#include "weather/widgets/dlgfindlocation.h"

namespace {

// Request path of the non-live search on the test server; canned replies and handlers are
// registered under it.
constexpr char SearchPath[] = "/widget/tovalo/city-find.asp";

// Adds a cache folder to the weather server fixture, so CacheResults can write results before any
// dialog is built.
class DlgFindLocationTest : public WeatherServerTest
{
protected:
    // The base setup runs first; the cache path is then taken from DataFolder and created, so
    // saving Location.xml into it cannot fail for lack of the folder.
    void SetUp() override
    {
        WeatherServerTest::SetUp();
        m_cache = DataFolder::CacheFolder();
        QDir().mkpath(m_cache);
    }

    // The results of an earlier search, as the dialog left them.
    void CacheResults(const QByteArray &document)
    {
        // QSaveFile writes aside and replaces Location.xml only on commit, so no half-written file
        // is left; both open and commit are asserted.
        QSaveFile file(QDir(m_cache).filePath(QStringLiteral("Location.xml")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(document);
        ASSERT_TRUE(file.commit());
    }

    // Looks each control up once by object name; the check in the constructor reports a missing
    // control without ending the test.
    struct Controls
    {
        explicit Controls(const QWidget *d)
            : text(d->findChild<QLineEdit *>(QStringLiteral("searchEdit")))
            , search(d->findChild<QPushButton *>(QStringLiteral("searchButton")))
            , list(d->findChild<QListWidget *>(QStringLiteral("locationList")))
            , enabled(d->findChild<QCheckBox *>(QStringLiteral("enableCheck")))
            , select(d->findChild<QPushButton *>(QStringLiteral("selectButton")))
        {
            EXPECT_TRUE(text && search && list && enabled && select);
        }
        // Item texts in list order, so a whole list can be compared at once with an expected
        // QStringList.
        QStringList Rows() const
        {
            QStringList rows;
            for (int i = 0; i < list->count(); ++i)
                rows.append(list->item(i)->text());
            return rows;
        }
        QLineEdit *text;
        QPushButton *search;
        QListWidget *list;
        QCheckBox *enabled;
        QPushButton *select;
    };

    QString m_cache;
};

// The rows the location.xml fixture yields, in listing order; both the cached and the served
// copies of that fixture are compared against it.
const QStringList LakeviewRows{"Lakeview, OR (97630)", "Lakeview, MI (48850)",
                               "Lakeview, Ontario, Canada",
                               "Lake View, New South Wales, Australia"};

// With id 48850 over the cached fixture, the second row, whose text carries that id, is made
// current, and Select returns it accepted.
TEST_F(DlgFindLocationTest, OpensOnTheLastSearchWithTheCurrentLocationSelected)
{
    CacheResults(WeatherFixture("location.xml"));
    DlgFindLocation dialog(QStringLiteral("48850"));
    Controls c(&dialog);
    dialog.show();
    SaveScreenshot(&dialog, QStringLiteral("find-location"));
    // gtest evaluates the streamed message only on failure, so the second MnemonicClashes call
    // runs only to print the clashes.
    EXPECT_TRUE(MnemonicClashes(&dialog).isEmpty())
        << MnemonicClashes(&dialog).join(u' ').toStdString();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Find Location"));
    EXPECT_EQ(c.Rows(), LakeviewRows);
    EXPECT_EQ(c.list->currentRow(), 1);
    EXPECT_TRUE(c.enabled->isChecked());
    // Search is the default button but starts disabled with nothing typed; Select is enabled
    // because a row is current.
    EXPECT_TRUE(c.search->isDefault());
    EXPECT_FALSE(c.search->isEnabled());
    EXPECT_TRUE(c.select->isEnabled());

    c.select->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.selectedId(), QStringLiteral("48850"));
    EXPECT_EQ(dialog.displayName(), QStringLiteral("Lakeview, MI (48850)"));
}

TEST_F(DlgFindLocationTest, TheControlsFollowTheBoxTheTextAndTheSelection)
{
    CacheResults(WeatherFixture("location.xml"));
    // 12345 matches no cached row, so nothing is current.
    DlgFindLocation dialog(QStringLiteral("12345"));
    Controls c(&dialog);
    // Nothing selected: nothing to choose yet.
    EXPECT_FALSE(c.select->isEnabled());
    // Whitespace alone counts as empty text and leaves Search off; padded text such as " Bend "
    // enables it.
    c.text->setText(QStringLiteral("   "));
    EXPECT_FALSE(c.search->isEnabled());
    c.text->setText(QStringLiteral(" Bend "));
    EXPECT_TRUE(c.search->isEnabled());

    // Weather off: only the box, Select and Cancel remain, and Select says "0".
    c.enabled->setChecked(false);
    EXPECT_FALSE(c.text->isEnabled());
    EXPECT_FALSE(c.search->isEnabled());
    EXPECT_FALSE(c.list->isEnabled());
    EXPECT_TRUE(c.select->isEnabled());
    // A row picked while weather is off is ignored: the box wins and the id comes back as "0".
    c.list->setCurrentRow(2);
    c.select->click();
    EXPECT_EQ(dialog.selectedId(), QStringLiteral("0"));

    // An id of "0" is read as weather off, so the box opens unchecked.
    DlgFindLocation off(QStringLiteral("0"));
    EXPECT_FALSE(Controls(&off).enabled->isChecked());
}

TEST_F(DlgFindLocationTest, SearchFillsTheListWhileTheProgramKeepsRunning)
{
    // The provider takes a moment, long enough to look at the dialog meanwhile.
    m_server.setHandler(SearchPath, [](const LocalHttpServer::Request &) {
        // The 400 ms delay outlasts the 100 ms timer. The timer can fire inside click() only if
        // the dialog keeps an event loop turning during the search.
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        LocalHttpServer::Route route;
        route.body = WeatherFixture("location.xml");
        return route;
    });
    // With an empty current id nothing is preselected until results arrive.
    DlgFindLocation dialog{QString()};
    Controls c(&dialog);
    dialog.show();
    c.text->setText(QStringLiteral("Lake View"));

    bool timerRan = false;
    bool enabledMeanwhile = true;
    bool busyCursor = false;
    // The timer is parented to the dialog, so it cannot fire once the dialog is gone; the captured
    // flags hold what was true mid-search.
    QTimer::singleShot(100, &dialog, [&] {
        timerRan = true;
        enabledMeanwhile = dialog.isEnabled();
        busyCursor = QApplication::overrideCursor() &&
                     QApplication::overrideCursor()->shape() == Qt::WaitCursor;
        // Closing is refused while the search needs the dialog.
        dialog.reject();
    });
    // click() returns only after the search ends, so the checks below see the end state.
    c.search->click();
    EXPECT_TRUE(timerRan);
    EXPECT_FALSE(enabledMeanwhile);
    EXPECT_TRUE(busyCursor);
    // The wait cursor pushed for the search has been popped again, leaving no override.
    EXPECT_FALSE(QApplication::overrideCursor());
    // The reject() sent mid-search had no effect: the dialog is still shown, and it is enabled
    // again.
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(dialog.isEnabled());

    EXPECT_EQ(c.Rows(), LakeviewRows);
    // A fresh search makes the first row current.
    EXPECT_EQ(c.list->currentRow(), 0);
    ASSERT_EQ(m_server.requestCount(), 1);
    // Exactly one request, whose only query item is the typed text under the name location.
    EXPECT_EQ(QueryItems(m_server.requests()[0].target),
              (QList<std::pair<QString, QString>>{{"location", "Lake View"}}));
    // The results wait for the next opening.
    EXPECT_EQ(FileBytes(QDir(m_cache).filePath(QStringLiteral("Location.xml"))),
              WeatherFixture("location.xml"));
}

TEST_F(DlgFindLocationTest, AnEmptyOrRefusedSearchSaysSo)
{
    CacheResults(WeatherFixture("location.xml"));
    DlgFindLocation dialog{QString()};
    Controls c(&dialog);
    c.text->setText(QStringLiteral("Nowhere"));

    // One OK answer for each of the two message boxes the two searches raise.
    ScriptedPrompt prompt({PromptAnswer::Ok, PromptAnswer::Ok});
    // A refused search keeps the results of the last accepted one and tells why.
    m_server.serve(SearchPath, WeatherFixture("failure.xml"));
    c.search->click();
    ASSERT_EQ(prompt.asked().size(), 1);
    EXPECT_EQ(prompt.lastText(),
              QStringLiteral("The following error was returned by the server:\n\n- Provider "
                             "error: Invalid location code\n\nEnter a valid search string (zip "
                             "code or city with optional state) and try again."));
    EXPECT_EQ(prompt.asked().first().caption, QStringLiteral("Error"));
    EXPECT_EQ(prompt.asked().first().icon, PromptIcon::Stop);
    EXPECT_EQ(c.Rows(), LakeviewRows);

    // An empty city list is an accepted answer. Unlike the refusal, it replaces the old rows,
    // leaving an empty list and a disabled Select.
    m_server.serve(SearchPath, "<adc_database><citylist us=\"0\" intl=\"0\"/></adc_database>");
    c.search->click();
    ASSERT_EQ(prompt.asked().size(), 2);
    EXPECT_EQ(prompt.lastText(),
              QStringLiteral("No locations were found for your search request."));
    EXPECT_EQ(prompt.asked().last().caption, QStringLiteral("Error"));
    // Both boxes share the caption; the icon tells a server refusal (Stop) from an empty result
    // (Warning).
    EXPECT_EQ(prompt.asked().last().icon, PromptIcon::Warning);
    EXPECT_TRUE(c.Rows().isEmpty());
    EXPECT_FALSE(c.select->isEnabled());
}

// The live source: Open-Meteo's search, rows with the place's details, the short name kept.
TEST_F(DlgFindLocationTest, LiveSearchListsPlacesWithDetailsAndGivesTheirNames)
{
    AppSettings::instance().SetString("Weather", "Source", "live");
    // The live search path answers with JSON under a JSON content type.
    m_server.serve("/v1/search", WeatherFixture("openmeteo-search.json"), 200, "application/json");
    DlgFindLocation dialog{QString()};
    Controls c(&dialog);
    dialog.show();
    c.text->setText(QStringLiteral("Lakeview"));
    c.search->click();
    // A row begins with place, region and country, then a dash and the coordinates; only that
    // start is checked.
    ASSERT_EQ(c.Rows().size(), 4);
    EXPECT_TRUE(
        c.Rows().at(0).startsWith(QString::fromUtf8("Lakeview, Oregon, United States - 42.19°N")));
    SaveScreenshot(&dialog, QStringLiteral("dlgfindlocation-live"));
    c.list->setCurrentRow(0);
    c.select->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The id is latitude and longitude joined by a comma; the display name shortens the country to
    // its code, unlike the row.
    EXPECT_EQ(dialog.selectedId(), u"42.1888,-120.3458");
    EXPECT_EQ(dialog.displayName(), u"Lakeview, Oregon, US");
}

TEST_F(DlgFindLocationTest, LiveSearchSaysWhenNothingIsFoundOrTheServiceIsOut)
{
    AppSettings::instance().SetString("Weather", "Source", "live");
    m_server.serve("/v1/search", WeatherFixture("openmeteo-search-none.json"), 200,
                   "application/json");
    DlgFindLocation dialog{QString()};
    Controls c(&dialog);
    c.text->setText(QStringLiteral("Xyzzy"));
    ScriptedPrompt prompt({PromptAnswer::Ok, PromptAnswer::Ok});
    c.search->click();
    ASSERT_EQ(prompt.asked().size(), 1);
    EXPECT_EQ(prompt.lastText(),
              QStringLiteral("No locations were found for your search request."));

    // The host is changed after the dialog exists, and the next search still goes to the
    // unreachable address. The message puts a general line first and the underlying reason after a
    // blank line.
    AppSettings::instance().SetString("Weather", "GeocodingHost", "http://127.0.0.1:1");
    c.search->click();
    ASSERT_EQ(prompt.asked().size(), 2);
    EXPECT_TRUE(prompt.lastText().startsWith(
        QStringLiteral("The location search service cannot be reached. Check the network "
                       "connection and try again.\n\n- The weather service cannot be reached")))
        << prompt.lastText().toStdString();
}

} // namespace
