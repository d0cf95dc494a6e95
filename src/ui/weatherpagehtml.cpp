#include "ui/weatherpagehtml.h"

#include <QRegularExpression>

namespace {

bool HasContent(const QString &inner)
{
    static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
    static const QRegularExpression entities(QStringLiteral("&nbsp;|&#160;"));
    if (inner.contains(QLatin1String("<img"), Qt::CaseInsensitive))
        return true;
    QString text = inner;
    text.remove(tags).remove(entities);
    return !text.trimmed().isEmpty();
}

// Removes every innermost element of `tag` whose content is empty, until none is left, so that
// a table holding only an empty block goes as well.
QString DropEmpty(QString html, const QString &tag)
{
    // Innermost: the content holds no opening tag of the same name.
    const QRegularExpression element(
        QStringLiteral("<%1\\b[^>]*>((?:(?!<%1\\b).)*?)</%1\\s*>").arg(tag),
        QRegularExpression::DotMatchesEverythingOption | QRegularExpression::CaseInsensitiveOption);
    QString out;
    qsizetype from = 0;
    auto it = element.globalMatch(html);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        if (HasContent(match.captured(1)))
            continue;
        out += QStringView(html).mid(from, match.capturedStart() - from);
        from = match.capturedEnd();
    }
    if (from == 0)
        return html;
    out += QStringView(html).mid(from);
    return out;
}

} // namespace

QString WeatherPageHtml::ForRichText(const QString &html, bool narrow, bool sharp)
{
    const int head = html.indexOf(QLatin1String("<body"), 0, Qt::CaseInsensitive);
    QString body = head < 0 ? html : html.mid(head);
    // An outer element empties as inner ones go; a table goes only when all of it is empty.
    for (qsizetype before = -1; before != body.size();) {
        before = body.size();
        for (const char *tag : {"div", "p", "table"})
            body = DropEmpty(body, QString::fromLatin1(tag));
    }
    // Our templates name a picture's variants beside it: the smaller one for a narrow view, the
    // sharper one (twice the pixels) for a screen with more than one pixel to the point.
    static const QRegularExpression smallPicture(QStringLiteral(
        "src=\"[^\"]*\"\\s+width=\"\\d+\"\\s+height=\"\\d+\"\\s+data-small=\"([^\"]*)\""));
    static const QRegularExpression sharpPicture(QStringLiteral(
        "src=\"[^\"]*\"\\s+width=\"(\\d+)\"\\s+height=\"(\\d+)\"\\s+data-sharp=\"([^\"]*)\""));
    if (narrow)
        body.replace(smallPicture, QStringLiteral("src=\"\\1\" width=\"32\" height=\"32\""));
    if (sharp)
        body.replace(sharpPicture, QStringLiteral("src=\"\\3\" width=\"\\1\" height=\"\\2\""));
    return head < 0 ? body : html.left(head) + body;
}

QString WeatherPageHtml::OpensInBrowser(const QString &title, const QString &url)
{
    return QStringLiteral("<html><body style=\"margin: 18px\"><p style=\"font-size: large; "
                          "font-weight: bold\">%1</p><p>This page opens in your web browser.</p>"
                          "<p><a href=\"%2\">%3</a></p></body></html>")
        .arg(title.toHtmlEscaped(), url.toHtmlEscaped(), url.toHtmlEscaped());
}
