/*
 * Sends every prompt through the Seam, which answers with SilentPrompt until a replacement is
 * installed.
 */
#include "prompt.h"

#include <QDebug>

#include "app/appconstants.h"
#include "app/seam.h"

Prompt &Prompt::instance()
{
    return Seam<Prompt, SilentPrompt>::get();
}

void Prompt::setInstance(Prompt *prompt)
{
    Seam<Prompt, SilentPrompt>::set(prompt);
}

PromptAnswer Prompt::show(const QString &text, PromptButtons buttons, PromptIcon icon,
                          const QString &caption)
{
    PromptRequest request;
    // Only a null caption falls back to AppTitle; an empty but non-null caption is kept as given.
    request.caption = caption.isNull() ? QString::fromLatin1(AppTitle) : caption;
    request.text = text;
    request.buttons = buttons;
    request.icon = icon;
    return instance().ask(request);
}

PromptAnswer SilentPrompt::ask(const PromptRequest &request)
{
    qInfo().noquote() << "unanswered prompt:" << request.caption << request.text;
    return PromptAnswer::None;
}
