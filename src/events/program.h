#pragma once

#include <QString>

// A reminder's program text split into the file to open and the parameters to give it.
struct ProgramParts
{
    QString file;
    QString parameters;

    bool operator==(const ProgramParts &) const = default;
};

// The file is the text up to the closing quote when it begins with one; else the whole text when
// it names an existing file; else the text before the first blank. The parameters lose their
// blanks and one double quote at each end.
ProgramParts SplitProgram(const QString &text);

// Opens the program text's file: an executable file is started with its parameters, an
// address (a text with a scheme, "https:", "mailto:") or an existing file is opened with the
// application the desktop associates with it; a file that is not found fails. With `showError`
// a failure is shown with the system's reason. True when it was started.
bool RunProgram(const QString &text, bool showError);

// The message shown when `RunProgram` fails with `showError`.
QString ProgramErrorText(const QString &reason);
// The reason given for a program or file that is not found.
QString FileNotFoundReason();
