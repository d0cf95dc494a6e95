#pragma once

#include "app/prompt.h"

// The real prompt: a QMessageBox with the asked buttons and icon.
class MessageBoxPrompt : public Prompt
{
public:
    PromptAnswer ask(const PromptRequest &request) override;
};
