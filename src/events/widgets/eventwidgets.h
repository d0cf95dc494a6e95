#pragma once

#include <QString>

class QDateEdit;
class QLabel;
class QWidget;

// Pieces the event dialogs share.
class EventWidgets
{
public:
    // A date box with a calendar, English month names whatever the system's language (the
    // program's texts are English), and the days an eight-digit date key can hold.
    static QDateEdit *MakeDateEdit(const QString &format, QWidget *parent);
    // A paragraph of explanation that wraps to the width it is given.
    static QLabel *MakeText(const QString &text, QWidget *parent);
    // A bold heading.
    static QLabel *MakeHeading(const QString &text, QWidget *parent);
};
