#pragma once

#include <QTextBrowser>
#include <QUrl>

#include "ui/localfileguard.h"

// Shows the weather pages with Qt's rich text: no browser engine, no scripts, no network. The
// pages' pictures load only from the folders the guard allows; a picture that is missing or
// refused is left blank. Links open in the user's browser (the Shell seam).
class WeatherBrowser : public QTextBrowser
{
    Q_OBJECT
public:
    WeatherBrowser(const QStringList &allowedFolders, QWidget *parent = nullptr);

    // Shows a page; pictures with relative addresses are found beside `base`.
    void showHtml(const QString &html, const QUrl &base);
    // The page shown, as written (before it was readied for rich text).
    QString pageHtml() const { return m_html; }

    QVariant loadResource(int type, const QUrl &name) override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void render();
    void openLink(const QUrl &url);

    LocalFileGuard m_guard;
    QString m_html;
    QUrl m_base;
    bool m_narrow = false;
};
