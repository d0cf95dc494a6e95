#pragma once

#include <QString>

// The program's pages on the web and its help. The addresses are deployment values in settings
// section "Web" (Home, Support, Faq, Themes, Updates); a command whose address is not set is
// disabled.
class WebPages
{
public:
    static constexpr const char *Section = "Web";

    // The settings key of a web-page command; empty for any other command.
    static QString KeyFor(int command);
    // The address the command opens: the setting, trimmed; the update page with "?ver=" and the
    // program's version. Empty when the setting is empty.
    static QString Address(int command);

    // major.minor, then .build when build is non-zero and .revision when revision is.
    static QString VersionText(int major, int minor, int build, int revision);
    // The version of this build in that form.
    static QString ProgramVersion();

    // The help's first page below the program folder.
    static QString HelpPath();
};
