#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>

#include "app/widgets/filechooser.h"

class QComboBox;
class QToolButton;

// A program to run, with its parameters: an editable list of recently used programs, "..." to
// find the program and "Test" to run it now, with the reason shown when it does not start.
class CtrlProgramPicker : public QWidget
{
    Q_OBJECT
public:
    static QList<FileFilter> Filters();

    explicit CtrlProgramPicker(QWidget *parent = nullptr);

    void setRecent(const QStringList &programs);
    QString program() const;
    void setProgram(const QString &program);

    QComboBox *comboBox() const { return m_combo; }
    QToolButton *browseButton() const { return m_browse; }
    QToolButton *testButton() const { return m_test; }

public slots:
    void Browse();
    void Test();

private:
    QComboBox *m_combo;
    QToolButton *m_browse;
    QToolButton *m_test;
};
