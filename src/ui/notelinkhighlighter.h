#pragma once

#include <QSyntaxHighlighter>

class QTextDocument;

// Shows the web addresses of a note as links without putting any mark-up into its text.
class NoteLinkHighlighter : public QSyntaxHighlighter
{
    Q_OBJECT
public:
    explicit NoteLinkHighlighter(QTextDocument *document);

    void setLinkColour(const QColor &colour);

protected:
    void highlightBlock(const QString &text) override;

private:
    QColor m_colour;
};
