#pragma once

#include <utility>

#include <QList>

#include "brelo/breloprompt.h"

// Answers the tool's questions from a script and keeps what was asked; with the script used up
// it answers None, as a box that failed.
class ScriptedBreloPrompt : public BreloPrompt
{
public:
    explicit ScriptedBreloPrompt(QList<BreloAnswer> answers = {})
        : m_answers(std::move(answers))
    {}

    BreloAnswer ask(const BreloQuestion &question) override
    {
        m_asked.append(question);
        return m_answers.isEmpty() ? BreloAnswer::None : m_answers.takeFirst();
    }

    const QList<BreloQuestion> &asked() const { return m_asked; }

private:
    QList<BreloAnswer> m_answers;
    QList<BreloQuestion> m_asked;
};
