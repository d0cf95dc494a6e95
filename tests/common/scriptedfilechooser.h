#pragma once

#include <QList>
#include <QStringList>

#include "app/widgets/filechooser.h"

// Answers file dialogs from a list of paths (empty: cancelled) and keeps what was asked;
// installed while the object lives. Only for tests that link the app widgets library.
class ScriptedFileChooser : public FileChooser
{
public:
    explicit ScriptedFileChooser(QStringList answers = {})
        : m_answers(std::move(answers))
    {
        FileChooser::setInstance(this);
    }
    ~ScriptedFileChooser() override { FileChooser::setInstance(nullptr); }

    QString openFile(QWidget *, const FileRequest &request) override
    {
        m_asked.append(request);
        return m_answers.isEmpty() ? QString() : m_answers.takeFirst();
    }

    // Save questions take their answers from the same list, in the order asked.
    QString saveFile(QWidget *, const FileRequest &request) override
    {
        m_savesAsked.append(request);
        return m_answers.isEmpty() ? QString() : m_answers.takeFirst();
    }

    const QList<FileRequest> &asked() const { return m_asked; }
    const QList<FileRequest> &savesAsked() const { return m_savesAsked; }

private:
    QStringList m_answers;
    QList<FileRequest> m_asked;
    QList<FileRequest> m_savesAsked;
};
