/*
 * Routes every file question through a replaceable FileChooser whose instance() and setInstance()
 * delegate to Seam, with DialogFileChooser as the QFileDialog-backed implementation. openFile and
 * saveFile each build a dialog on the stack and pass it to Configure with the save flag. They run
 * it modally and return the first selected path, or an empty string when it is not accepted.
 * Configure turns each FileFilter into a Qt name filter through NameFilter, then applies title,
 * modes, suffix, selected filter and starting place.
 */
#include "filechooser.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

#include "app/seam.h"

FileChooser &FileChooser::instance()
{
    return Seam<FileChooser, DialogFileChooser>::get();
}

void FileChooser::setInstance(FileChooser *chooser)
{
    Seam<FileChooser, DialogFileChooser>::set(chooser);
}

QString DialogFileChooser::NameFilter(const FileFilter &filter)
{
    // Example: text "Sound files (*.wav; *.mp3)" with patterns "*.wav *.mp3" gives "Sound files
    // (*.wav; *.mp3) (*.wav *.mp3)", so the last parentheses are the ones Qt parses.
    return filter.text + QStringLiteral(" (") + filter.patterns + QLatin1Char(')');
}

void DialogFileChooser::Configure(QFileDialog &dialog, const FileRequest &request, bool save)
{
    dialog.setWindowTitle(request.title);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(request.defaultSuffix);
    // The designed texts carry their own pattern list ("Sound files (*.wav; *.mp3)"), which Qt
    // cannot read; Qt reads the one NameFilter appends and hides it.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    QStringList filters;
    for (const FileFilter &filter : request.filters)
        filters.append(NameFilter(filter));
    dialog.setNameFilters(filters);
    // Index 0 is skipped because setNameFilters already leaves the first entry selected; a
    // negative index or one past the end is ignored.
    if (request.selectedFilter > 0 && request.selectedFilter < filters.size())
        dialog.selectNameFilter(filters.at(request.selectedFilter));
    const QFileInfo start(request.start);
    // With no start path, the dialog keeps Qt's default folder and preselects no name.
    if (request.start.isEmpty())
        return;
    // A folder becomes the current directory with no name chosen; anything else is taken as a file
    // path whose parent folder is opened.
    if (start.isDir()) {
        dialog.setDirectory(start.absoluteFilePath());
        return;
    }
    dialog.setDirectory(start.absolutePath());
    // A save dialog offers the name even when no such file is there yet.
    if (start.exists() || save)
        dialog.selectFile(start.fileName());
}

QString DialogFileChooser::openFile(QWidget *parent, const FileRequest &request)
{
    QFileDialog dialog(parent);
    Configure(dialog, request);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    // value(0) yields an empty string instead of failing if the list is somehow empty.
    return dialog.selectedFiles().value(0);
}

QString DialogFileChooser::saveFile(QWidget *parent, const FileRequest &request)
{
    QFileDialog dialog(parent);
    Configure(dialog, request, true);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles().value(0);
}
