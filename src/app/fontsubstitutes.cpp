#include "fontsubstitutes.h"

#include <QFont>
#include <QStringList>

void FontSubstitutes::Install()
{
    static const struct
    {
        const char *face;
        const char *substitutes[2];
    } table[] = {
        // Bitmap faces of the old system fonts: the closest are the plain sans and mono faces.
        {"MS Sans Serif", {"Liberation Sans", "DejaVu Sans"}},
        {"MS Shell Dlg", {"Liberation Sans", "DejaVu Sans"}},
        {"MS Shell Dlg 2", {"Liberation Sans", "DejaVu Sans"}},
        {"Terminal", {"DejaVu Sans Mono", "Liberation Mono"}},
        {"FixedSys", {"DejaVu Sans Mono", "Liberation Mono"}},
        {"Courier", {"Liberation Mono", "DejaVu Sans Mono"}},
        // Metric-compatible faces, named here too so the choice does not depend on the
        // fontconfig rules installed.
        {"Arial", {"Liberation Sans", "DejaVu Sans"}},
        {"Times New Roman", {"Liberation Serif", "DejaVu Serif"}},
        {"Courier New", {"Liberation Mono", "DejaVu Sans Mono"}},
        {"Tahoma", {"DejaVu Sans", "Liberation Sans"}},
        {"Verdana", {"DejaVu Sans", "Liberation Sans"}},
    };
    for (const auto &entry : table) {
        const QString face = QString::fromLatin1(entry.face);
        if (!QFont::substitutes(face).isEmpty())
            continue;
        QFont::insertSubstitutions(face, {QString::fromLatin1(entry.substitutes[0]),
                                          QString::fromLatin1(entry.substitutes[1])});
    }
}
