#include "dbtext.h"

namespace {
const QString Apostrophe = QStringLiteral("'");
const QString Replacement = QStringLiteral("~`~");
} // namespace

QString DbText::Escape(const QString &text)
{
    QString stored = text;
    return stored.replace(Apostrophe, Replacement);
}

QString DbText::Restore(const QString &stored)
{
    // Most texts hold no apostrophe: the search for the three characters is skipped then.
    if (!stored.contains(u'`'))
        return stored;
    QString text = stored;
    return text.replace(Replacement, Apostrophe);
}
