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

    const QList<FileRequest> &asked() const { return m_asked; }

private:
    QStringList m_answers;
    QList<FileRequest> m_asked;
};
