#pragma once

#include <QPointer>

#include "app/prompt.h"

class QMessageBox;

// The real prompt: a QMessageBox with the asked buttons and icon.
class MessageBoxPrompt : public Prompt
{
public:
    PromptAnswer ask(const PromptRequest &request) override;
    void closeOpen() override;

private:
    QPointer<QMessageBox> m_open;
};
