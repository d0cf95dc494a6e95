#pragma once

#include <map>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "app/colour.h"

// The program's INI-like reader and writer: case-sensitive sections and keys, CR LF lines (LF in
// a file without any CR LF), "#" comments, backslash continuation, named most-recently-used
// lists, sorted rewrite on save.
// Also reads theme files and theme packs. Texts are UTF-8 on disk; ordering is by byte value.
class SettingsFile
{
public:
    using Section = std::map<QByteArray, QByteArray>;
    using Sections = std::map<QByteArray, Section>;

    SettingsFile() = default;
    ~SettingsFile(); // saves when autoSave is set and something changed
    SettingsFile(const SettingsFile &) = delete;
    SettingsFile &operator=(const SettingsFile &) = delete;

    bool Load(const QString &path, bool autoSave);
    bool Save(const QString &path = {});
    bool SaveIfChanged(const QString &path = {});

    QString GetString(const QString &section, const QString &key, const QString &def = {}) const;
    QString GetStringOrDefault(const QString &section, const QString &key,
                               const QString &def = {}) const;
    int GetInt(const QString &section, const QString &key, int def = 0) const;
    Colour GetColour(const QString &section, const QString &key, Colour def = NoColour) const;
    bool Set(const QString &section, const QString &key, const QString &value);

    // Drive and directory of the loaded path, ending in a separator.
    QString FolderOfFile() const;

    QStringList GetList(const QString &section, const QString &name) const;
    void ClearList(const QString &section, const QString &name);
    void AddToList(const QString &section, const QString &name, const QString &value,
                   bool pathMode);
    void RemoveFromList(const QString &section, const QString &name, const QString &text);

    // Removes every section (the alternative settings file starts from nothing) and marks changed.
    void Clear();
    bool HasSection(const QString &section) const;
    QStringList SectionNames() const;
    QStringList Keys(const QString &section) const;

    bool changed() const { return m_changed; }
    bool autoSave() const { return m_autoSave; }
    void setAutoSave(bool on) { m_autoSave = on; }
    QString path() const { return m_path; }
    const Sections &sections() const { return m_sections; }

private:
    void Parse(QByteArray &buffer);
    // Stores the first entries of a named list under indexes from 0, replacing the old keys.
    void StoreList(const QString &section, const QString &name, const QStringList &values);

    bool m_autoSave = false;
    QString m_path;
    QByteArray m_previousSection;
    QByteArray m_currentSection;
    bool m_changed = false;
    Sections m_sections;
};

// Reads a decimal integer from the start of a text: leading blanks and a sign allowed, reading
// stops at the first non-digit, no digits gives 0. Out-of-range values saturate.
int DecimalPrefix(QStringView text);
