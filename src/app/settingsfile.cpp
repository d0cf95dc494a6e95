#include "settingsfile.h"

#include <climits>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "app/datafolder.h"
#include "app/pathrules.h"

namespace {

const QByteArray ListInfix = QByteArrayLiteral("_MRU_");
constexpr int ListLimit = 10;
const QByteArray Utf8Bom = QByteArrayLiteral("\xEF\xBB\xBF");

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

bool IsSpace(QChar c)
{
    return c.unicode() < 0x80 && IsSpace(char(c.unicode()));
}

QByteArrayView TrimmedEnd(QByteArrayView text)
{
    while (!text.isEmpty() && IsSpace(text.back()))
        text.chop(1);
    return text;
}

QByteArrayView Trimmed(QByteArrayView text)
{
    while (!text.isEmpty() && IsSpace(text.front()))
        text = text.sliced(1);
    return TrimmedEnd(text);
}

QString FromBytes(const QByteArray &bytes)
{
    return QString::fromUtf8(bytes);
}

QByteArray ListPrefix(const QString &name)
{
    return name.toUtf8() + ListInfix;
}

bool StartsWithNoCase(const QByteArray &text, const QByteArray &prefix)
{
    return text.size() >= prefix.size() &&
           qstrnicmp(text.constData(), prefix.constData(), prefix.size()) == 0;
}

int HexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

// The first blank-separated words of a text (blanks and tabs separate; runs of them count once).
QList<QStringView> Words(QStringView text)
{
    QList<QStringView> words;
    qsizetype i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
            ++i;
        const qsizetype start = i;
        while (i < text.size() && text[i] != u' ' && text[i] != u'\t')
            ++i;
        if (i > start)
            words.append(text.sliced(start, i - start));
    }
    return words;
}

// A value that the parser would not read back as written is adjusted on the way out:
// a CR LF inside it would end the line there and let the rest define other keys or sections,
// so it is written as a lone LF (which the parser keeps inside the value); a final backslash
// would join the next key to this value, so a blank follows it (the parser tests for the
// backslash before it trims trailing blanks, and then trims the blank away).
void AppendValue(QByteArray &out, const QByteArray &value)
{
    if (value.contains("\r\n")) {
        QByteArray safe = value;
        while (safe.contains("\r\n")) // "\r\r\n" leaves another pair behind
            safe.replace("\r\n", "\n");
        out += safe;
    } else {
        out += value;
    }
    if (value.endsWith('\\'))
        out += ' ';
}

} // namespace

int DecimalPrefix(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && IsSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    long long value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        value = value * 10 + (text[i].unicode() - u'0');
        if (value > 1LL + INT_MAX) // enough to saturate either way; keeps value from overflowing
            value = 1LL + INT_MAX;
    }
    if (negative)
        value = -value;
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return int(value);
}

SettingsFile::~SettingsFile()
{
    if (m_autoSave && m_changed)
        Save();
}

bool SettingsFile::Load(const QString &path, bool autoSave)
{
    m_previousSection.clear();
    m_currentSection.clear();
    m_path = path;
    m_autoSave = autoSave;

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray buffer = file.readAll();
    // A read that fails part-way would leave a partial picture of the file, which a later save
    // would write back in place of the whole: treat it as a file that could not be read.
    if (file.error() != QFileDevice::NoError)
        return false;
    file.close();

    Parse(buffer);
    m_previousSection.clear();
    m_currentSection.clear();
    m_changed = false;
    return true;
}

void SettingsFile::Parse(QByteArray &buffer)
{
    // Works on positions instead of cutting the front of the buffer for each line, so that large
    // files are read in one pass.
    const char *const data = buffer.constData();
    const qsizetype size = buffer.size();
    // Some editors start a UTF-8 file with a byte-order mark; left in place it would make the
    // first section header unreadable, and its keys would be lost at the next save.
    qsizetype pos = buffer.startsWith(Utf8Bom) ? Utf8Bom.size() : 0;

    // The value that continuation lines are appended to, while the previous line was continued.
    // A continued line that stored nothing (ignored, or a section header) leaves it null, and its
    // continuation lines are dropped with it.
    QByteArray *continuedValue = nullptr;
    bool previousContinued = false;
    // The program always writes CR LF, and then a lone LF stays inside a value. A file without
    // a single CR LF was written by hand with another editor; read as one line it would lose
    // every setting at the next save, so its line feeds end lines.
    const QByteArrayView lineEnd =
        buffer.contains("\r\n") ? QByteArrayView("\r\n") : QByteArrayView("\n");

    while (true) {
        while (pos < size && IsSpace(data[pos]))
            ++pos;
        if (pos >= size)
            break;
        qsizetype end = buffer.indexOf(lineEnd, pos);
        if (end < 0)
            end = size;
        QByteArrayView line(data + pos, end - pos);
        pos = end;

        if (line.front() == '#')
            continue;

        const bool continued = line.back() == '\\';
        if (continued)
            line.chop(1);
        line = TrimmedEnd(line);

        if (previousContinued) {
            if (continuedValue) {
                continuedValue->append(line);
                if (continued)
                    continuedValue->append('\n');
            }
            previousContinued = continued;
            if (!continued)
                continuedValue = nullptr;
            continue;
        }

        previousContinued = continued;
        continuedValue = nullptr;

        // A continued line carries a line feed at its end; trimming below removes it again from
        // a key or section line, and it is put back on a continued value.
        const qsizetype equals = line.indexOf('=');
        if (equals >= 0) {
            const QByteArrayView key = Trimmed(line.first(equals));
            const QByteArrayView value = Trimmed(line.sliced(equals + 1));
            if (key.isEmpty() || value.isEmpty())
                continue;
            QByteArray &stored = m_sections[m_currentSection][key.toByteArray()];
            stored = value.toByteArray();
            if (continued) {
                stored.append('\n');
                continuedValue = &stored;
            }
            continue;
        }

        const QByteArrayView header = Trimmed(line);
        if (header.size() > 2 && header.front() == '[' && header.back() == ']') {
            m_previousSection = m_currentSection;
            m_currentSection = header.sliced(1, header.size() - 2).toByteArray();
        }
    }
}

bool SettingsFile::Save(const QString &path)
{
    const QString target = path.isEmpty() ? m_path : path;
    if (target.isEmpty())
        return false;

    QByteArray out;
    for (const auto &[name, keys] : m_sections) {
        if (name.isEmpty())
            continue;
        out += "\r\n[";
        out += name;
        out += "]\r\n";
        for (const auto &[key, value] : keys) {
            out += key;
            out += " = ";
            AppendValue(out, value);
            out += "\r\n";
        }
    }

    // Written beside the target and renamed over it, so a failed write leaves the old file.
    const QString folder = QFileInfo(target).absolutePath();
    if (!PathRules::CreateFolderPath(folder))
        return false;
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(out) != out.size()) {
        file.cancelWriting();
        return false;
    }
    if (!file.commit())
        return false;
    m_changed = false;
    return true;
}

bool SettingsFile::SaveIfChanged(const QString &path)
{
    return m_changed ? Save(path) : true;
}

QString SettingsFile::GetString(const QString &section, const QString &key,
                                const QString &def) const
{
    const auto s = m_sections.find(section.toUtf8());
    if (s == m_sections.end())
        return def;
    const auto k = s->second.find(key.toUtf8());
    if (k == s->second.end())
        return def;
    return FromBytes(k->second);
}

QString SettingsFile::GetStringOrDefault(const QString &section, const QString &key,
                                         const QString &def) const
{
    const QString value = GetString(section, key);
    return value.isEmpty() ? def : value;
}

int SettingsFile::GetInt(const QString &section, const QString &key, int def) const
{
    const QString value = GetString(section, key);
    return value.isEmpty() ? def : DecimalPrefix(value);
}

Colour SettingsFile::GetColour(const QString &section, const QString &key, Colour def) const
{
    const QString value = GetString(section, key);
    if (value == QLatin1String("-1"))
        return NoColour;
    if (value.isEmpty())
        return def;

    const QList<QStringView> words = Words(value);
    if (words.isEmpty())
        return def; // blanks only: nothing to read
    QStringView first = words.first();
    if (first.size() > 3) {
        if (first.startsWith(u'#'))
            first = first.sliced(1);
        if (first.size() != 6)
            return def;
        int component[3];
        for (int i = 0; i < 3; ++i) {
            const int high = HexDigit(first[2 * i]);
            const int low = HexDigit(first[2 * i + 1]);
            // Not a hexadecimal colour after all: like a colour of the wrong length.
            if (high < 0 || low < 0)
                return def;
            component[i] = high * 16 + low;
        }
        return MakeColour(component[0], component[1], component[2]);
    }

    // Three decimal numbers, each taken modulo 256 (a negative one counts down from 256).
    // A missing number counts as 0, and so does a word that is not a number.
    int component[3] = {0, 0, 0};
    for (int i = 0; i < 3 && i < words.size(); ++i)
        component[i] = DecimalPrefix(words[i]) & 0xFF;
    return MakeColour(component[0], component[1], component[2]);
}

bool SettingsFile::Set(const QString &section, const QString &key, const QString &value)
{
    QByteArray &stored = m_sections[section.toUtf8()][key.toUtf8()];
    const QByteArray bytes = value.toUtf8();
    if (stored == bytes)
        return false;
    stored = bytes;
    m_changed = true;
    return true;
}

QString SettingsFile::FolderOfFile() const
{
    if (m_path.isEmpty())
        return {};
    return PathRules::AddBackslash(QFileInfo(m_path).absolutePath());
}

QStringList SettingsFile::GetList(const QString &section, const QString &name) const
{
    QStringList values;
    const auto s = m_sections.find(section.toUtf8());
    if (s == m_sections.end())
        return values;
    const QByteArray prefix = ListPrefix(name);
    for (const auto &[key, value] : s->second) {
        if (StartsWithNoCase(key, prefix))
            values.append(FromBytes(value));
    }
    return values;
}

// Erasing the keys of a list marks the file changed when a key was there to erase: otherwise a
// list that lost its last entry, with the other entries staying where they were, would not be
// saved and the removed entry would come back on the next run.
void SettingsFile::ClearList(const QString &section, const QString &name)
{
    const auto s = m_sections.find(section.toUtf8());
    if (s == m_sections.end())
        return;
    const QByteArray prefix = ListPrefix(name);
    Section &keys = s->second;
    for (auto k = keys.begin(); k != keys.end();) {
        if (StartsWithNoCase(k->first, prefix)) {
            k = keys.erase(k);
            m_changed = true;
        } else {
            ++k;
        }
    }
}

void SettingsFile::StoreList(const QString &section, const QString &name, const QStringList &values)
{
    const QStringList kept = values.mid(0, ListLimit);
    // The same entries under the usual keys: leave the file untouched, so that putting the
    // newest entry first again does not count as a change.
    const QByteArray prefix = ListPrefix(name);
    const auto s = m_sections.find(section.toUtf8());
    if (s != m_sections.end()) {
        QList<QByteArray> keys;
        for (const auto &entry : s->second) {
            if (StartsWithNoCase(entry.first, prefix))
                keys.append(entry.first);
        }
        bool same = keys.size() == kept.size();
        for (qsizetype i = 0; same && i < kept.size(); ++i)
            same = keys[i] == prefix + QByteArray::number(i) &&
                   s->second.at(keys[i]) == kept[i].toUtf8();
        if (same)
            return;
    } else if (kept.isEmpty()) {
        return;
    }

    ClearList(section, name);
    for (qsizetype i = 0; i < kept.size(); ++i)
        Set(section, name + QStringLiteral("_MRU_") + QString::number(i), kept[i]);
}

void SettingsFile::AddToList(const QString &section, const QString &name, const QString &value,
                             bool pathMode)
{
    if (value.isEmpty())
        return;
    QStringList values{value};
    const QString programFolder = pathMode ? DataFolder::ProgramFolder() : QString();
    for (const QString &old : GetList(section, name)) {
        // In path mode older entries take their stored (relative) form, the one value has.
        const QString entry = pathMode ? PathRules::RelativePath(programFolder, old) : old;
        if (entry.compare(value, Qt::CaseInsensitive) != 0)
            values.append(entry);
    }
    StoreList(section, name, values);
}

void SettingsFile::RemoveFromList(const QString &section, const QString &name, const QString &text)
{
    if (text.isEmpty())
        return;
    QStringList values;
    for (const QString &entry : GetList(section, name)) {
        if (!entry.contains(text, Qt::CaseSensitive))
            values.append(entry);
    }
    StoreList(section, name, values);
}

void SettingsFile::Clear()
{
    m_sections.clear();
    m_changed = true;
}

bool SettingsFile::HasSection(const QString &section) const
{
    return m_sections.find(section.toUtf8()) != m_sections.end();
}

QStringList SettingsFile::SectionNames() const
{
    QStringList names;
    for (const auto &entry : m_sections)
        names.append(FromBytes(entry.first));
    return names;
}

QStringList SettingsFile::Keys(const QString &section) const
{
    QStringList keys;
    const auto s = m_sections.find(section.toUtf8());
    if (s == m_sections.end())
        return keys;
    for (const auto &entry : s->second)
        keys.append(FromBytes(entry.first));
    return keys;
}
