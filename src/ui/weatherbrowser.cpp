#include "ui/weatherbrowser.h"

#include <QFile>
#include <QFont>
#include <QImage>
#include <QResizeEvent>
#include <QScrollBar>

#include "app/shell.h"
#include "ui/weatherpagehtml.h"

WeatherBrowser::WeatherBrowser(const QStringList &allowedFolders, QWidget *parent)
    : QTextBrowser(parent)
    , m_guard(allowedFolders)
{
    setObjectName(QStringLiteral("weatherBrowser"));
    setFrameShape(QFrame::NoFrame);
    // The pages' margin: rich text sizes a table of full width by the document, not its block.
    document()->setDocumentMargin(14);
    // "medium" is 16 pixels, as in web browsers, which the pages' text sizes were chosen for.
    QFont base = font();
    base.setPixelSize(16);
    document()->setDefaultFont(base);
    // Links leave the view: the user's browser runs the sites' scripts, maps and radar.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, &WeatherBrowser::openLink);
}

void WeatherBrowser::showHtml(const QString &html, const QUrl &base)
{
    m_html = html;
    m_base = base;
    m_narrow = width() < WeatherPageHtml::NarrowWidth;
    render();
}

void WeatherBrowser::render()
{
    // A rebuilt page keeps the reader's place.
    const int scrolled = verticalScrollBar()->value();
    document()->setBaseUrl(m_base);
    setHtml(WeatherPageHtml::ForRichText(m_html, m_narrow, devicePixelRatioF() > 1.0));
    verticalScrollBar()->setValue(scrolled);
}

void WeatherBrowser::resizeEvent(QResizeEvent *event)
{
    QTextBrowser::resizeEvent(event);
    const bool narrow = event->size().width() < WeatherPageHtml::NarrowWidth;
    if (narrow != m_narrow && !m_html.isEmpty()) {
        m_narrow = narrow;
        render();
    }
}

QVariant WeatherBrowser::loadResource(int type, const QUrl &name)
{
    const QUrl url = name.isRelative() ? m_base.resolved(name) : name;
    if (type != QTextDocument::ImageResource)
        return {};
    // Anything not found or not allowed is a blank picture, never the "broken picture" mark;
    // web addresses are not fetched.
    QImage picture;
    if (url.isLocalFile() && m_guard.Allows(url))
        picture.load(url.toLocalFile());
    if (picture.isNull()) {
        picture = QImage(1, 1, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
    }
    return picture;
}

void WeatherBrowser::openLink(const QUrl &url)
{
    const QUrl target = url.isRelative() ? m_base.resolved(url) : url;
    // Only web pages: a page is no way to start local files.
    if (target.scheme() == u"http" || target.scheme() == u"https")
        Shell::instance().openDocument(target.toString());
}
