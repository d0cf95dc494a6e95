#pragma once

#include <QString>
#include <QtGlobal>

// One state of a database file: its place on the disk, its size and time, and the change
// counter and schema cookie of its header, which the engine changes with every commit in
// rollback-journal mode. A copy put in its place, a restored backup or any write gives another
// state, so data read from the file in one state is still what it holds while the state is the
// same. Invalid for a missing file, one that is not a database, or one in WAL mode (whose commits
// leave the header alone).
class DbFileState
{
public:
    static DbFileState Of(const QString &path);

    bool isValid() const { return m_valid; }
    bool operator==(const DbFileState &) const = default;

    // The fields in a fixed order, for a file that records a state.
    QList<qint64> fields() const;
    static DbFileState fromFields(const QList<qint64> &fields);

private:
    bool m_valid = false;
    qint64 m_device = 0;
    qint64 m_inode = 0;
    qint64 m_size = 0;
    qint64 m_modifiedNs = 0;
    qint64 m_changeCounter = 0;
    qint64 m_schemaCookie = 0;
};
