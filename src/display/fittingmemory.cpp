/*
 * Holds font-fitting answers in one process-wide Memory guarded by a mutex. found holds this run's
 * answers, kept holds the answers read from the cache file on the first Kept or Remember, and
 * order records new keys in arrival order. Remember marks the memory changed only when a measured
 * answer differs from the kept one. Keep then writes up to KeptAnswers of the newest measured
 * answers. The file holds a magic number, a count and that many key, points and size records, and
 * any mismatch discards the whole file.
 */
#include "fittingmemory.h"

#include <utility>

#include <QDataStream>
#include <QFile>
#include <QHash>
#include <QIODevice>
#include <QList>
#include <QMutex>

#include "app/cachefiles.h"

namespace {

constexpr quint32 Magic = 0x54464954; // "TFIT"
// Odd resizing makes many answers; the table starts over beyond this.
constexpr qsizetype LargestRun = 512;
const QString FileKey = QStringLiteral("font sizes");

struct Memory
{
    QMutex lock;
    QHash<QString, FittingMemory::Answer> found;
    QHash<QString, FittingMemory::Answer> kept;
    // This run's answers in the order they were found, newest last.
    QList<QString> order;
    // Set once the file has been read, so later calls do not read it again. Reset clears it.
    bool loaded = false;
    bool changed = false;
};

Memory &TheMemory()
{
    static Memory memory;
    return memory;
}

CacheFiles Files()
{
    return CacheFiles(QStringLiteral("fitting"), QStringLiteral(".sizes"), 1);
}

QHash<QString, FittingMemory::Answer> ReadKept()
{
    QHash<QString, FittingMemory::Answer> answers;
    // A missing or unreadable file gives no kept answers.
    QFile file(Files().fileFor(FileKey));
    if (!file.open(QIODevice::ReadOnly))
        return answers;
    QDataStream in(&file);
    quint32 magic = 0;
    qint32 count = 0;
    in >> magic >> count;
    // A failed read, a wrong magic number or a count outside 0 to KeptAnswers makes the whole file
    // count as empty.
    if (in.status() != QDataStream::Ok || magic != Magic || count < 0 ||
        count > FittingMemory::KeptAnswers)
        return answers;
    for (qint32 i = 0; i < count; ++i) {
        QString key;
        FittingMemory::Answer answer;
        in >> key >> answer.points >> answer.measured;
        // One bad record also throws away every answer read before it.
        if (in.status() != QDataStream::Ok || answer.points <= 0)
            return {};
        answers.insert(key, answer);
    }
    // Bytes left over after the last record reject the file as well.
    return in.atEnd() ? answers : QHash<QString, FittingMemory::Answer>();
}

void Load(Memory &memory)
{
    // The flag is set before reading, so a file that fails to read is not tried again until Reset.
    if (std::exchange(memory.loaded, true))
        return;
    memory.kept = ReadKept();
}

} // namespace

int FittingMemory::Found(const QString &key)
{
    Memory &memory = TheMemory();
    const QMutexLocker locked(&memory.lock);
    // A missing key yields a default Answer, whose points are 0.
    return memory.found.value(key).points;
}

FittingMemory::Answer FittingMemory::Kept(const QString &key)
{
    Memory &memory = TheMemory();
    const QMutexLocker locked(&memory.lock);
    Load(memory);
    return memory.kept.value(key);
}

void FittingMemory::Remember(const QString &key, const Answer &answer)
{
    Memory &memory = TheMemory();
    const QMutexLocker locked(&memory.lock);
    Load(memory);
    // Past LargestRun entries the run starts over. changed stays as it was, but Keep then sees
    // only the answers found after the clear.
    if (memory.found.size() > LargestRun) {
        memory.found.clear();
        memory.order.clear();
    }
    // A key enters order only at its first answer, so answering it again does not make it newer.
    if (!memory.found.contains(key))
        memory.order.append(key);
    memory.found.insert(key, answer);
    const Answer before = memory.kept.value(key);
    // An answer without a measure is used in this run but never marks the memory changed, and Keep
    // skips it.
    if (!answer.measured.isEmpty() &&
        (before.points != answer.points || before.measured != answer.measured))
        memory.changed = true;
}

void FittingMemory::Keep()
{
    Memory &memory = TheMemory();
    const QMutexLocker locked(&memory.lock);
    if (!memory.changed)
        return;
    QList<QString> keys;
    // Walks from the newest key and takes at most KeptAnswers measured answers.
    for (auto it = memory.order.crbegin(); it != memory.order.crend(); ++it) {
        if (keys.size() == KeptAnswers)
            break;
        if (!memory.found.value(*it).measured.isEmpty())
            keys.append(*it);
    }
    const bool written = Files().Write(FileKey, [&](QIODevice &file) {
        QDataStream out(&file);
        out << Magic << qint32(keys.size());
        for (const QString &key : std::as_const(keys)) {
            const Answer &answer = memory.found[key];
            out << key << answer.points << answer.measured;
        }
        return out.status() == QDataStream::Ok;
    });
    // When the write fails, changed stays set, so a later Keep tries again.
    if (written)
        memory.changed = false;
}

void FittingMemory::Reset()
{
    Memory &memory = TheMemory();
    const QMutexLocker locked(&memory.lock);
    // The cache file is left alone. Only the in-memory tables and flags start over.
    memory.found.clear();
    memory.kept.clear();
    memory.order.clear();
    memory.loaded = false;
    memory.changed = false;
}
