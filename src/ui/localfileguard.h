#pragma once

#include <QStringList>
#include <QUrl>

// Keeps the weather pages away from the user's files: a page may load local files only from the
// folders given (the program's pictures and the cache folder with the pages themselves); every
// other file request is refused. Web addresses pass.
class LocalFileGuard
{
public:
    explicit LocalFileGuard(QStringList folders = {});

    bool Allows(const QUrl &url) const;

private:
    QStringList m_folders; // clean absolute paths ending in "/"
};
