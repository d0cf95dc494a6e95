#pragma once

#include <QString>

// The stored form of texts: every apostrophe is written as tilde, grave accent, tilde, and turned
// back when read. Kept so that files written by earlier versions read the same.
class DbText
{
public:
    static QString Escape(const QString &text);
    static QString Restore(const QString &stored);
};
