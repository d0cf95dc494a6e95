/*
 * Shows a read-only snapshot of AppLog's text in an unwrapped, fixed-width editor with Clear and
 * Close buttons. The text is loaded at construction and again whenever Refresh is called.
 */
#include "logwindow.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/applog.h"

LogWindow::LogWindow(QWidget *parent)
    : QDialog(parent)
    , m_text(new QPlainTextEdit(this))
{
    setWindowTitle(QStringLiteral("Log"));
    m_text->setObjectName(QStringLiteral("logText"));
    m_text->setReadOnly(true);
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *clear = buttons->addButton(QStringLiteral("C&lear"), QDialogButtonBox::ActionRole);
    clear->setObjectName(QStringLiteral("clearButton"));
    QPushButton *close = buttons->addButton(QStringLiteral("&Close"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("closeButton"));
    close->setDefault(true);
    // Clear empties the shared AppLog itself, not only this view, and then reloads so the editor
    // shows the emptied log.
    connect(clear, &QPushButton::clicked, this, [this] {
        AppLog::instance().Clear();
        Refresh();
    });
    // Close carries the reject role, so it ends the dialog through reject, the same path Escape
    // takes.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    layout->addWidget(buttons);
    resize(640, 360);
    Refresh();
}

void LogWindow::Refresh()
{
    m_text->setPlainText(AppLog::instance().Text());
}
