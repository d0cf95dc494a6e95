#pragma once

#include <QStringList>
#include <QUrl>
#include <QWebEngineUrlRequestInterceptor>

// Keeps the weather pages away from the user's files: a page may load local files only from the
// folders given (the program's pictures and the cache folder with the pages themselves); every
// other file request is blocked. Web addresses pass.
class LocalFileGuard : public QWebEngineUrlRequestInterceptor
{
    Q_OBJECT
public:
    explicit LocalFileGuard(QStringList folders, QObject *parent = nullptr);

    bool Allows(const QUrl &url) const;
    void interceptRequest(QWebEngineUrlRequestInfo &info) override;

private:
    QStringList m_folders; // clean absolute paths ending in "/"
};
