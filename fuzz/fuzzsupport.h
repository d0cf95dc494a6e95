#pragma once

#include <cstddef>
#include <cstdint>

#include <QByteArray>
#include <QString>

// What every fuzz target shares: a process of its own with a temporary home (so no reader
// reaches the user's real files), a fixed zone and locale, and a Qt application object.
namespace Fuzz {
enum class App
{
    Core,
    Gui,
};

// Call once from LLVMFuzzerInitialize, before anything reads the environment.
void Prepare(int *argc, char ***argv, App app);
// A scratch folder below the temporary home, made on first use.
QString Folder();
// Writes bytes to a file of that name in the scratch folder and returns its path.
QString WriteFile(const QString &name, const QByteArray &bytes);
// The input as bytes.
QByteArray Bytes(const uint8_t *data, size_t size);
// The input cut at its first NUL: the part before it and the part after it (empty without one).
void SplitAtNul(const QByteArray &input, QByteArray &head, QByteArray &tail);
// Stops the process with a message: a broken promise of the reader, as a sanitizer would.
[[noreturn]] void Fail(const char *what);
} // namespace Fuzz
