#pragma once

#include "brelo/breloprompt.h"

// Asks with a message box that has the question icon and no owner window.
class BreloMessageBox : public BreloPrompt
{
public:
    BreloAnswer ask(const BreloQuestion &question) override;
};
