/*
 * Implements the note text box: a plain text editor whose document goes to a highlighter that
 * colours links, with hit-testing that maps a viewport point first to a character and then to a
 * link. Mouse tracking lets moves over a link show a pointing-hand cursor. A left press on a link
 * records its start, and the release emits linkClicked only if it lands on the same link with no
 * text selected. The highlighter's link colour follows the palette, including after palette
 * changes.
 */
#include "ui/ctrlnotetext.h"

#include <QMouseEvent>
#include <QTextBlock>
#include <QTextLayout>

#include "ui/notelinkhighlighter.h"

CtrlNoteText::CtrlNoteText(QWidget *parent)
    : QPlainTextEdit(parent)
    , m_highlighter(new NoteLinkHighlighter(document()))
{
    setTabChangesFocus(true);
    viewport()->setMouseTracking(true);
    m_highlighter->setLinkColour(palette().color(QPalette::Link));
}

int CtrlNoteText::CharacterAt(const QPoint &viewportPos) const
{
    // cursorForPosition gives the nearest position even for points beside the text, so the lines
    // are checked below to tell a real hit from a nearby one.
    const QTextBlock block = cursorForPosition(viewportPos).block();
    const QTextLayout *layout = block.layout();
    if (!block.isValid() || !layout)
        return -1;
    // Moves the point into the block's own coordinates by subtracting the block's drawn top-left,
    // scroll offset included.
    const QPointF inBlock =
        QPointF(viewportPos) - blockBoundingGeometry(block).translated(contentOffset()).topLeft();
    for (int i = 0; i < layout->lineCount(); ++i) {
        const QTextLine line = layout->lineAt(i);
        const QRectF rect = line.naturalTextRect();
        if (inBlock.y() < rect.top() || inBlock.y() >= rect.bottom())
            continue;
        // A point within the line's height but left or right of its text is beside the text, not
        // on a character.
        if (inBlock.x() < rect.left() || inBlock.x() >= rect.right())
            return -1;
        const int index = line.xToCursor(inBlock.x(), QTextLine::CursorOnCharacter);
        // Rejects positions outside the line's characters, such as the position just after its
        // last character.
        if (index < line.textStart() || index >= line.textStart() + line.textLength())
            return -1;
        // Adding the block's start turns an index within the block into a document position.
        return block.position() + index;
    }
    return -1;
}

bool CtrlNoteText::LinkAt(const QPoint &viewportPos, NoteLinks::Link &out) const
{
    const int position = CharacterAt(viewportPos);
    if (position < 0)
        return false;
    const QTextBlock block = document()->findBlock(position);
    if (!NoteLinks::At(block.text(), position - block.position(), out))
        return false;
    // NoteLinks::At gives the start within the block's text; adding the block position makes it a
    // document position, comparable across calls as mouseReleaseEvent needs.
    out.start += block.position();
    return true;
}

void CtrlNoteText::focusInEvent(QFocusEvent *event)
{
    QPlainTextEdit::focusInEvent(event);
    // Arriving with everything selected would let the next key press replace the whole note.
    QTextCursor cursor = textCursor();
    // characterCount includes the final paragraph separator, so the count minus one is the end of
    // the text.
    if (cursor.hasSelection() && cursor.selectionStart() == 0 &&
        cursor.selectionEnd() == document()->characterCount() - 1) {
        cursor.movePosition(QTextCursor::Start);
        setTextCursor(cursor);
        ensureCursorVisible();
    }
}

void CtrlNoteText::mousePressEvent(QMouseEvent *event)
{
    NoteLinks::Link link;
    m_pressedLinkStart =
        event->button() == Qt::LeftButton && LinkAt(event->position().toPoint(), link)
            ? int(link.start)
            : -1;
    // The base handler still runs, so pressing on a link places the caret and starts a selection
    // as usual.
    QPlainTextEdit::mousePressEvent(event);
}

void CtrlNoteText::mouseMoveEvent(QMouseEvent *event)
{
    NoteLinks::Link link;
    viewport()->setCursor(LinkAt(event->position().toPoint(), link) ? Qt::PointingHandCursor
                                                                    : Qt::IBeamCursor);
    QPlainTextEdit::mouseMoveEvent(event);
}

void CtrlNoteText::mouseReleaseEvent(QMouseEvent *event)
{
    // Runs first, so the selection left by the release is known before the drag check.
    QPlainTextEdit::mouseReleaseEvent(event);
    const int pressed = m_pressedLinkStart;
    // Cleared before any return, so a later release without a fresh press on a link does nothing.
    m_pressedLinkStart = -1;
    if (event->button() != Qt::LeftButton || pressed < 0 || textCursor().hasSelection())
        return;
    // Only a click that began and ended on the same link opens it; a drag selects text.
    NoteLinks::Link link;
    if (LinkAt(event->position().toPoint(), link) && int(link.start) == pressed)
        emit linkClicked(link.address);
}

void CtrlNoteText::changeEvent(QEvent *event)
{
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        m_highlighter->setLinkColour(palette().color(QPalette::Link));
}
