/*
 * Installs itself as the Prompt while alive, logs each request and answers from the script, then
 * with the fallback.
 */
#include "scriptedprompt.h"

ScriptedPrompt::ScriptedPrompt(QList<PromptAnswer> answers, PromptAnswer fallback)
    : m_answers(std::move(answers))
    , m_fallback(fallback)
{
    Prompt::setInstance(this);
}

ScriptedPrompt::~ScriptedPrompt()
{
    Prompt::setInstance(nullptr);
}

PromptAnswer ScriptedPrompt::ask(const PromptRequest &request)
{
    m_asked.append(request);
    return m_answers.isEmpty() ? m_fallback : m_answers.takeFirst();
}
