#pragma once

#include <QList>

#include "app/prompt.h"

// Answers prompts from a script and keeps what was asked; installed while the object lives.
// With the script used up it answers `fallback`.
class ScriptedPrompt : public Prompt
{
public:
    explicit ScriptedPrompt(QList<PromptAnswer> answers = {},
                            PromptAnswer fallback = PromptAnswer::None);
    ~ScriptedPrompt() override;

    PromptAnswer ask(const PromptRequest &request) override;

    void push(PromptAnswer answer) { m_answers.append(answer); }
    const QList<PromptRequest> &asked() const { return m_asked; }
    QString lastText() const { return m_asked.isEmpty() ? QString() : m_asked.last().text; }

private:
    QList<PromptAnswer> m_answers;
    PromptAnswer m_fallback;
    QList<PromptRequest> m_asked;
};
