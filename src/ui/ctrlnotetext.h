#pragma once

#include <QPlainTextEdit>

#include "ui/notelinks.h"

class NoteLinkHighlighter;

// The note editor's text box: plain text in which web addresses show as links; a left click on
// one reports its address.
class CtrlNoteText : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit CtrlNoteText(QWidget *parent = nullptr);

    // The link drawn under a point of the viewport, if any.
    bool LinkAt(const QPoint &viewportPos, NoteLinks::Link &out) const;
    // The document position of the character drawn under a point of the viewport, or -1 when
    // the point is beside the text.
    int CharacterAt(const QPoint &viewportPos) const;

signals:
    void linkClicked(const QString &address);

protected:
    void focusInEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    NoteLinkHighlighter *m_highlighter;
    // The document position where a press on a link began; -1 when the press was elsewhere.
    int m_pressedLinkStart = -1;
};
