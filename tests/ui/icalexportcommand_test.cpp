/*
 * Runs the built program's export and agenda commands against a calendar made in a temporary home
 * and compares their results. The first test exports the years 2000 to 2040 to an iCalendar file,
 * lists the agenda for the same span as JSON, and checks that reading the file with libical gives
 * the same set of day and name pairs with unique UIDs. The second test feeds wrong argument lists
 * and checks the exit code, the message and that an existing file keeps its bytes. Both tests
 * share the fixture's environment, so each command sees the same data folder.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <set>
#include <utility>

#include "../events/icalreading.h"
#include "installedprogram.h"

namespace {

using DayEvents = std::set<std::pair<CalDate, QString>>;

// Runs the built program's export in a home of its own, where the calendar holds the catalogue's
// starting events.
class IcalExportCommandTest : public ::testing::Test
{
protected:
    // m_env already holds the system environment from its member initialiser; HOME is pointed into
    // the temporary root and the XDG folders are removed so the program's data lands under that
    // home.
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        m_env.insert(QStringLiteral("HOME"), m_root.filePath(QStringLiteral("home")));
        m_env.remove(QStringLiteral("XDG_DATA_HOME"));
        m_env.remove(QStringLiteral("XDG_CONFIG_HOME"));
    }

    // Channels are merged by default so messages on stderr appear in output; the agenda call asks
    // for separate channels so that output holds only the JSON.
    InstalledProgram::Result
    tovalo(const QStringList &arguments,
           QProcess::ProcessChannelMode channels = QProcess::MergedChannels) const
    {
        return InstalledProgram::RunTool(QStringLiteral(TOVALO_RUNTIME_DIR "/tovalo"), arguments,
                                         m_env, channels);
    }

    QString file(const QString &name) const { return m_root.filePath(name); }

    QTemporaryDir m_root;
    QProcessEnvironment m_env = QProcessEnvironment::systemEnvironment();
};

CalDate ParseDay(const QString &text)
{
    // Reads fixed positions of a YYYY-MM-DD text into day, month, year order: "2009-11-12" gives
    // {12, 11, 2009}. Nothing is checked, so malformed text yields zeros.
    return CalDate{text.mid(8, 2).toInt(), text.mid(5, 2).toInt(), text.left(4).toInt()};
}

// Another calendar reading the file shows what the agenda lists, every day of 41 years.
TEST_F(IcalExportCommandTest, ReaderFindsTheAgendasEventsOnEveryDay)
{
    // Both commands use the same home, so the agenda lists the calendar the export read.
    const auto exported = tovalo({QStringLiteral("--export-ics"), file(QStringLiteral("all.ics")),
                                  QStringLiteral("--from"), QStringLiteral("2000-01-01"),
                                  QStringLiteral("--to"), QStringLiteral("2040-12-31")});
    ASSERT_EQ(exported.exitCode, 0) << exported.output.toStdString();
    const auto agenda = tovalo({QStringLiteral("--agenda"), QStringLiteral("2000-01-01"),
                                QStringLiteral("2040-12-31"), QStringLiteral("--json")},
                               QProcess::SeparateChannels);
    ASSERT_EQ(agenda.exitCode, 0);

    DayEvents listed;
    const QJsonDocument json = QJsonDocument::fromJson(agenda.output.toUtf8());
    for (const QJsonValue day : json.object().value(QStringLiteral("days")).toArray()) {
        const CalDate date = ParseDay(day[QStringLiteral("date")].toString());
        for (const QJsonValue event : day[QStringLiteral("events")].toArray())
            listed.insert({date, event[QStringLiteral("name")].toString()});
    }
    // Guards against both sets being empty, which would make the final comparison pass trivially.
    ASSERT_GT(listed.size(), 1000u) << "the catalogue's holidays";

    QFile ics(file(QStringLiteral("all.ics")));
    ASSERT_TRUE(ics.open(QIODevice::ReadOnly));
    const IcalReading::Component calendar(icalparser_parse_string(ics.readAll().constData()));
    ASSERT_TRUE(calendar);
    DayEvents read;
    std::set<QString> uids;
    for (icalcomponent *vevent =
             icalcomponent_get_first_component(calendar.get(), ICAL_VEVENT_COMPONENT);
         vevent; vevent = icalcomponent_get_next_component(calendar.get(), ICAL_VEVENT_COMPONENT)) {
        const QString name = QString::fromUtf8(icalcomponent_get_summary(vevent));
        // insert returns false in second when the UID was already seen.
        EXPECT_TRUE(uids.insert(QString::fromUtf8(icalcomponent_get_uid(vevent))).second)
            << "two events share the UID " << icalcomponent_get_uid(vevent);
        // Each event is expanded up to the last day of the exported span, matching --to.
        for (const CalDate &day : IcalReading::Expanded(vevent, CalDate{31, 12, 2040}))
            read.insert({day, name});
    }
    // Set equality fails on a pair missing from either side; the same name twice on one day counts
    // once.
    EXPECT_TRUE(read == listed) << read.size() << " days read, " << listed.size() << " listed";
}

// Argument errors expect exit code 2 and a failure to write expects 1, as the cases below show.
struct WrongCall
{
    QStringList arguments; // FILE stands for a file that exists
    int exitCode;
    const char *message;
};

TEST_F(IcalExportCommandTest, WrongCallsSayWhyAndLeaveTheFileAlone)
{
    const QString existing = file(QStringLiteral("kept.ics"));
    const QList<WrongCall> calls = {
        {{QStringLiteral("--export-ics")}, 2, "needs the file to write"},
        {{QStringLiteral("--export-ics"), QStringLiteral("FILE"), QStringLiteral("b.ics")},
         2,
         "writes one file"},
        {{QStringLiteral("--export-ics"), QStringLiteral("FILE"), QStringLiteral("--from"),
          QStringLiteral("2009-02-30")},
         2,
         "not a day for --from: \"2009-02-30\""},
        {{QStringLiteral("--export-ics"), QStringLiteral("FILE"), QStringLiteral("--from"),
          QStringLiteral("2010-01-01"), QStringLiteral("--to"), QStringLiteral("2009-12-31")},
         2,
         "the last day 2009-12-31 lies before the first day 2010-01-01"},
        {{QStringLiteral("--export-ics"), file(QStringLiteral("missing/folder/x.ics"))},
         1,
         "cannot write"},
    };
    for (const WrongCall &call : calls) {
        // The file is rewritten with "mine" before every call so each check starts from the same
        // content.
        QFile kept(existing);
        ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
        kept.write("mine");
        kept.close();
        QStringList arguments = call.arguments;
        // The placeholder is replaced inside each argument; no other argument here contains it.
        arguments.replaceInStrings(QStringLiteral("FILE"), existing);
        const auto result = tovalo(arguments);
        EXPECT_EQ(result.exitCode, call.exitCode) << arguments.join(u' ').toStdString();
        EXPECT_TRUE(result.output.contains(QLatin1String(call.message)))
            << result.output.toStdString();
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), "mine");
        kept.close();
    }
    // The second file named in the call must not have been created under the temporary root.
    EXPECT_FALSE(QFile::exists(file(QStringLiteral("b.ics"))));
}

} // namespace
