#pragma once

#include <memory>

#include <QString>

#include "events/soundoutput.h"

// The sound module (libtovalo_sound.so, which links Qt Multimedia), loaded when the first sound
// plays: the program starts without Qt Multimedia and the sound libraries under it. The module
// lies in the private library folder, found relative to the executable, in the build tree as
// when installed.
class SoundModule
{
public:
    // A new output, or nullptr when the module cannot be loaded; the reason goes to the log the
    // first time. The module is loaded once per process. Thread-safe.
    static std::unique_ptr<SoundOutput> MakeOutput(const SoundOutput::Events &events);

    // Where the module is looked for.
    static QString DefaultPath();
    // Tests point the loader at another file ("" restores the default).
    static void SetPath(const QString &path);
};
