/*
 * Feeds argument lists to CommandLineOptions::Parse and checks the fields it fills. These are the
 * start-hidden flag, the settings path, the reset words, the headless command with its parameters
 * and range, the JSON flag, the last switch and a file to open. The table rows pin how each switch
 * takes the parameters after it. The later tests cover commands, export ranges and bare files,
 * some of which are judged by their content on disk.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "app/commandlineoptions.h"

namespace {
struct Case
{
    const char *name;
    QStringList arguments;
    bool startHidden;
    QString settingsPath;
    QStringList resetWords;
};

class CommandLine : public ::testing::TestWithParam<Case>
{};
} // namespace

TEST_P(CommandLine, Parses)
{
    const Case &c = GetParam();
    const CommandLineOptions options = CommandLineOptions::Parse(c.arguments);
    EXPECT_EQ(options.startHidden, c.startHidden);
    EXPECT_EQ(options.settingsPath, c.settingsPath);
    EXPECT_EQ(options.resetWords, c.resetWords);
}

// The rows show the rules. Switches begin with one or two dashes and ignore case. -ini or -i sets
// the settings path from each following parameter, so the last one wins. A bare first parameter is
// the settings path. -reset collects words until the next switch. Parameters after -min or after
// an unknown switch set nothing. Each row's name becomes the test name's suffix.
INSTANTIATE_TEST_SUITE_P(
    Switches, CommandLine,
    ::testing::Values(
        Case{"nothing", {}, false, {}, {}}, Case{"min", {"-min"}, true, {}, {}},
        Case{"minAnyCase", {"-MiN"}, true, {}, {}}, Case{"longForm", {"--min"}, true, {}, {}},
        Case{"iniTakesFile", {"-ini", "a.ini"}, false, "a.ini", {}},
        Case{"shortI", {"-i", "b.ini"}, false, "b.ini", {}},
        Case{"lastIniWins", {"-ini", "a.ini", "-ini", "b.ini"}, false, "b.ini", {}},
        Case{"lastParameterWins", {"-ini", "a.ini", "b.ini"}, false, "b.ini", {}},
        Case{"leadingParameterIsSettings", {"first.ini", "-min"}, true, "first.ini", {}},
        Case{"fileAfterMinIgnored", {"-min", "x.ini"}, true, {}, {}},
        Case{"absolutePathIsParameter", {"-ini", "/tmp/s.ini"}, false, "/tmp/s.ini", {}},
        Case{"absolutePathFirst", {"/home/u/s.ini"}, false, "/home/u/s.ini", {}},
        Case{"resetWords", {"-reset", "events", "notes"}, false, {}, {"events", "notes"}},
        Case{"resetThenMin", {"-reset", "all", "-min", "todo"}, true, {}, {"all"}},
        Case{"unknownSwitchSwallowsParameters", {"-agenda", "x.ini"}, false, {}, {}},
        Case{"resetAlone", {"-reset"}, false, {}, {}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(CommandLine, RenderMonthTakesItsParameters)
{
    const CommandLineOptions options =
        CommandLineOptions::Parse({"-i", "s.ini", "--render-month", "2009-03", "--size",
                                   "1600x1000", "--output", "/tmp/m.png"});
    EXPECT_TRUE(options.IsHeadless());
    EXPECT_EQ(options.headlessCommand, "render-month");
    EXPECT_EQ(options.renderMonth, "2009-03");
    EXPECT_EQ(options.renderSize, "1600x1000");
    EXPECT_EQ(options.outputPath, "/tmp/m.png");
    EXPECT_EQ(options.settingsPath, "s.ini");
    // --size without --render-month leaves the run interactive.
    EXPECT_FALSE(CommandLineOptions::Parse({"-size", "9x9", "-min"}).IsHeadless());
}

TEST(CommandLine, RemembersTheLastSwitchLowerCased)
{
    // Dashes are stripped and the name lower-cased, giving the last switch seen; here --Agenda
    // comes after -RESET. With no switch at all it stays empty.
    EXPECT_EQ(CommandLineOptions::Parse({"-RESET", "all", "--Agenda"}).lastSwitch, "agenda");
    EXPECT_TRUE(CommandLineOptions::Parse({"x"}).lastSwitch.isEmpty());
}

TEST(CommandLine, CommandsTakeTheirParametersAndJsonIsAFlag)
{
    struct CommandCase
    {
        QStringList arguments;
        QString command;
        QStringList commandArguments;
        bool json;
    };
    // A command collects the parameters after it until another switch. --json only sets its flag
    // and does not end the list. A repeated command starts its list again. --json with no command
    // still sets the flag.
    const QList<CommandCase> cases = {
        {{"--agenda", "2009-11-01", "2009-11-30"}, "agenda", {"2009-11-01", "2009-11-30"}, false},
        {{"-AGENDA", "2009-11-01", "--json"}, "agenda", {"2009-11-01"}, true},
        // The flag leaves the command in force for the parameters after it.
        {{"--agenda", "--json", "2009-11-01", "2009-11-02"},
         "agenda",
         {"2009-11-01", "2009-11-02"},
         true},
        {{"--agenda", "2009-11-01", "-min", "2009-11-02"}, "agenda", {"2009-11-01"}, false},
        {{"--agenda", "2009-01-01", "--agenda", "2010-01-01"}, "agenda", {"2010-01-01"}, false},
        {{"--agenda"}, "agenda", {}, false},
        {{"--json", "-min"}, {}, {}, true},
        {{"--import-ics", "/tmp/in.ics"}, "import-ics", {"/tmp/in.ics"}, false},
    };
    for (const CommandCase &c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const CommandLineOptions options = CommandLineOptions::Parse(c.arguments);
        EXPECT_EQ(options.headlessCommand, c.command);
        EXPECT_EQ(options.commandArguments, c.commandArguments);
        EXPECT_EQ(options.json, c.json);
        // Parameters held by a command never fall through to the settings path.
        EXPECT_TRUE(options.settingsPath.isEmpty());
    }
}

TEST(CommandLine, ExportTakesItsFileAndRangeInAnyOrder)
{
    // --from and --to set the range wherever they stand relative to --export-ics, whose one
    // parameter is the file.
    const CommandLineOptions options = CommandLineOptions::Parse(
        {"--to", "2011-12-31", "--export-ics", "/tmp/a.ics", "--from", "2010-01-01"});
    EXPECT_TRUE(options.IsHeadless());
    EXPECT_EQ(options.headlessCommand, "export-ics");
    EXPECT_EQ(options.commandArguments, QStringList{"/tmp/a.ics"});
    EXPECT_EQ(options.rangeFrom, "2010-01-01");
    EXPECT_EQ(options.rangeTo, "2011-12-31");
    // The file is never taken for the settings file.
    EXPECT_TRUE(options.settingsPath.isEmpty());
}

// A file opened from the desktop comes as a bare argument: an iCalendar file is offered for
// import, anything else is still the alternative settings file.
TEST(CommandLine, ABareCalendarFileIsOpenedNotReadAsSettings)
{
    QTemporaryDir folder;
    const auto write = [&](const char *name, const QByteArray &text) {
        const QString path = folder.filePath(QString::fromLatin1(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return path;
    };
    // Although it is named .txt, this file is offered for import. Its content begins with the
    // calendar marker in lower case, after leading bytes, a blank line and spaces.
    const QString byContent =
        write("holidays.txt", "\xEF\xBB\xBF\r\n  begin:vcalendar\r\nVERSION:2.0\r\n");
    // Here the marker is on the second line, after a section header, so the file stays the
    // settings file.
    const QString settings = write("other.ini", "[General]\r\nBEGIN:VCALENDAR\r\n");
    struct Case
    {
        QStringList arguments;
        QString open;
        QString settings;
    };
    // The .ics suffix matches in any case, even for a file that does not exist. A missing path
    // without it stays the settings path, and -min still drops the parameter after it.
    const Case cases[] = {
        {{"/home/u/Birthdays.ICS"}, "/home/u/Birthdays.ICS", {}},
        {{"missing.ics"}, "missing.ics", {}},
        {{byContent}, byContent, {}},
        {{settings}, {}, settings},
        {{"/no/such/file"}, {}, "/no/such/file"},
        // Named as the settings file, it stays one.
        {{"-ini", "/home/u/a.ics"}, {}, "/home/u/a.ics"},
        {{"-min", "/home/u/a.ics"}, {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const CommandLineOptions options = CommandLineOptions::Parse(c.arguments);
        EXPECT_EQ(options.openFile, c.open);
        EXPECT_EQ(options.settingsPath, c.settings);
        EXPECT_FALSE(options.IsHeadless());
    }
}
