/*
 * Checks that DialogFileChooser::Configure turns a FileRequest into the settings of a Qt file
 * dialog: its title, file mode, starting folder and type list, and, in save mode, the accept mode,
 * default suffix and overwrite question. Both tests use the widget-based dialog, so its inner
 * combo box, name field and file system model can be found by object name or type and inspected.
 * Each test ends with a screenshot of the shown dialog.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include "app/widgets/filechooser.h"
#include "screenshot.h"

namespace {

TEST(DialogFileChooser, ShowsTheDesignedTypeTextsAndFiltersByTheirPatterns)
{
    QTemporaryDir folder;
    // Three empty files. Only the two sound files match the first filter's patterns, so they are
    // the rows the model is expected to keep.
    for (const char *name : {"bell.wav", "song.mp3", "notes.txt"}) {
        QFile file(folder.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    FileRequest request;
    request.title = QStringLiteral("Find Sound");
    request.start = folder.filePath(QStringLiteral("bell.wav"));
    // Each pair is the text shown in the type list and the space-separated patterns applied. The
    // shown text separates patterns with "; ", which Qt could not use as a pattern list.
    request.filters = {
        {QStringLiteral("Sound files (*.wav; *.mp3)"), QStringLiteral("*.wav *.mp3")},
        {QStringLiteral("All files (*.*)"), QStringLiteral("*")}};

    QFileDialog dialog;
    // A native dialog has no Qt child widgets, so findChild below would find nothing without this
    // option.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    DialogFileChooser::Configure(dialog, request);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Find Sound"));
    EXPECT_EQ(dialog.fileMode(), QFileDialog::ExistingFile);
    // The start path names a file, so the dialog opens in that file's folder. Comparing canonical
    // paths keeps the check true when the temporary folder is reached through a symbolic link.
    EXPECT_EQ(QDir(dialog.directory()).canonicalPath(), QDir(folder.path()).canonicalPath());

    auto *types = dialog.findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
    ASSERT_TRUE(types);
    ASSERT_EQ(types->count(), 2);
    EXPECT_EQ(types->itemText(0), QStringLiteral("Sound files (*.wav; *.mp3)"));
    EXPECT_EQ(types->itemText(1), QStringLiteral("All files (*.*)"));
    // Showing the dialog starts the model's folder listing.
    dialog.show();
    // Qt filters by the appended patterns ("*.wav;" alone would match nothing).
    auto *model = dialog.findChild<QFileSystemModel *>();
    ASSERT_TRUE(model);
    const QModelIndex root = model->index(folder.path());
    // The model lists the folder in the background, so this polls for up to 5000 ms until exactly
    // the two sound files remain and notes.txt is filtered out.
    EXPECT_TRUE(QTest::qWaitFor([&] { return model->rowCount(root) == 2; }, 5000))
        << model->rowCount(root);
    SaveScreenshot(&dialog, QStringLiteral("file-chooser"));
}

// A save question offers a name that is not there yet, adds the extension to a name typed
// without one, and asks before it replaces a file (Qt's own question in the dialog).
TEST(DialogFileChooser, SaveDialogOffersANewNameWithItsExtension)
{
    QTemporaryDir folder;
    FileRequest request;
    request.title = QStringLiteral("Export iCalendar...");
    // The start file does not exist, and its name is still offered in the name field.
    request.start = folder.filePath(QStringLiteral("tovalo.ics"));
    request.filters = {{QStringLiteral("iCalendar files (*.ics)"), QStringLiteral("*.ics")}};
    request.defaultSuffix = QStringLiteral("ics");

    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // The third argument asks for a save dialog instead of an open dialog.
    DialogFileChooser::Configure(dialog, request, true);
    EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(dialog.fileMode(), QFileDialog::AnyFile);
    EXPECT_EQ(dialog.defaultSuffix(), QStringLiteral("ics"));
    // Overwrite confirmation stays on because this option is left unset.
    EXPECT_FALSE(dialog.testOption(QFileDialog::DontConfirmOverwrite));
    EXPECT_EQ(QDir(dialog.directory()).canonicalPath(), QDir(folder.path()).canonicalPath());
    dialog.show();
    auto *name = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    ASSERT_TRUE(name);
    // The name field is read only after show(), once the dialog has filled it.
    EXPECT_EQ(name->text(), QStringLiteral("tovalo.ics"));
    SaveScreenshot(&dialog, QStringLiteral("file-chooser-save"));
}

} // namespace
