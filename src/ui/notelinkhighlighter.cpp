#include "ui/notelinkhighlighter.h"

#include <QGuiApplication>
#include <QPalette>
#include <QTextCharFormat>

#include "ui/notelinks.h"

NoteLinkHighlighter::NoteLinkHighlighter(QTextDocument *document)
    : QSyntaxHighlighter(document)
    , m_colour(QGuiApplication::palette().color(QPalette::Link))
{}

void NoteLinkHighlighter::setLinkColour(const QColor &colour)
{
    if (colour == m_colour)
        return;
    m_colour = colour;
    rehighlight();
}

void NoteLinkHighlighter::highlightBlock(const QString &text)
{
    QTextCharFormat format;
    format.setForeground(m_colour);
    format.setFontUnderline(true);
    // Addresses never span a line break, so one block at a time finds them all.
    for (const NoteLinks::Link &link : NoteLinks::Find(text))
        setFormat(int(link.start), int(link.length), format);
}
