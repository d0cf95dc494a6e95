/*
 * Lets the user name a program to run and try it. The combo box holds the text: program() reads it
 * and setProgram() replaces it. Browse() opens a file chooser from that text and writes back a
 * non-empty choice. Test() hands the current text to RunProgram.
 */
#include "ctrlprogrampicker.h"

#include <QComboBox>
#include <QToolButton>

#include "events/program.h"
#include "events/widgets/pickerparts.h"

// On Windows, executables come first and all files second; other platforms get only the all-files
// filter.
QList<FileFilter> CtrlProgramPicker::Filters()
{
#ifdef Q_OS_WIN
    return {{QStringLiteral("Executable files (*.exe)"), QStringLiteral("*.exe")},
            PickerParts::AllFiles()};
#else
    // Programs here carry no extension to filter by.
    return {PickerParts::AllFiles()};
#endif
}

CtrlProgramPicker::CtrlProgramPicker(QWidget *parent)
    : QWidget(parent)
    , m_combo(PickerParts::MakeCombo(this))
    , m_browse(PickerParts::MakeButton(QStringLiteral("..."), this))
    , m_test(PickerParts::MakeButton(QStringLiteral("Test"), this))
{
    m_combo->setObjectName(QStringLiteral("programCombo"));
    m_browse->setObjectName(QStringLiteral("programBrowseButton"));
    m_browse->setToolTip(QStringLiteral("Find a program or document"));
    m_test->setObjectName(QStringLiteral("programTestButton"));
    m_test->setToolTip(QStringLiteral("Run it now"));

    PickerParts::LayOut(this, m_combo, m_browse, m_test);

    connect(m_browse, &QToolButton::clicked, this, &CtrlProgramPicker::Browse);
    connect(m_test, &QToolButton::clicked, this, &CtrlProgramPicker::Test);
}

void CtrlProgramPicker::setRecent(const QStringList &programs)
{
    PickerParts::SetItems(m_combo, programs);
}

QString CtrlProgramPicker::program() const
{
    return m_combo->currentText();
}

void CtrlProgramPicker::setProgram(const QString &program)
{
    // This replaces only the shown text, so the recent programs given to setRecent stay in the
    // list.
    m_combo->setEditText(program);
}

void CtrlProgramPicker::Browse()
{
    FileRequest request;
    request.title = QStringLiteral("Open");
    // The chooser starts from the file part that SplitProgram takes out of the text, not from the
    // whole text with its parameters.
    request.start = SplitProgram(program()).file;
    request.filters = Filters();
    const QString chosen = FileChooser::instance().openFile(this, request);
    // An empty result leaves the text as it was.
    if (!chosen.isEmpty())
        setProgram(chosen);
}

void CtrlProgramPicker::Test()
{
    RunProgram(program(), true);
}
