#pragma once

#include <QDialog>

class QPlainTextEdit;

// "Log": every line of the diagnostic log, with "Clear" and "Close".
class LogWindow : public QDialog
{
    Q_OBJECT
public:
    explicit LogWindow(QWidget *parent = nullptr);

    void Refresh();

private:
    QPlainTextEdit *m_text;
};
