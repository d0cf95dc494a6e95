#pragma once

#include <QList>
#include <QString>

class QFileDialog;
class QWidget;

// One entry of a file dialog's type list: the text the user reads and the patterns it stands
// for, blank-separated ("*.wav *.mp3").
struct FileFilter
{
    QString text;
    QString patterns;
    bool operator==(const FileFilter &) const = default;
};

// An open-file question: an existing file, picked in a dialog with this title, starting at this
// file or folder, offering these types.
struct FileRequest
{
    QString title;
    QString start;
    QList<FileFilter> filters;
    // The entry of filters selected when the dialog opens.
    int selectedFilter = 0;
    // For a save question: the extension added to a name typed without one ("ics").
    QString defaultSuffix;
};

// Every file dialog of the program goes through here, so tests can answer them without a
// window that waits for a click.
class FileChooser
{
public:
    virtual ~FileChooser() = default;
    // The chosen file, or empty when the user cancelled.
    virtual QString openFile(QWidget *parent, const FileRequest &request) = 0;
    // The file to write, new or existing (the dialog asks before one is replaced), or empty when
    // the user cancelled.
    virtual QString saveFile(QWidget *parent, const FileRequest &request) = 0;

    static FileChooser &instance();
    // nullptr goes back to the real dialogs. The caller keeps ownership.
    static void setInstance(FileChooser *chooser);
};

// The real one: QFileDialog, showing each type's own text without Qt's pattern list after it.
class DialogFileChooser : public FileChooser
{
public:
    QString openFile(QWidget *parent, const FileRequest &request) override;
    QString saveFile(QWidget *parent, const FileRequest &request) override;

    // The Qt name filter of an entry: its text, then its patterns in parentheses for Qt to
    // read (hidden again in the dialog).
    static QString NameFilter(const FileFilter &filter);
    // Sets up an open-file dialog (or, with `save`, a save-file dialog) for the request.
    static void Configure(QFileDialog &dialog, const FileRequest &request, bool save = false);
};
