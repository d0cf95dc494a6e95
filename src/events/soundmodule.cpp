#include "events/soundmodule.h"

#include <map>
#include <mutex>

#include <dlfcn.h>

#include <QDir>
#include <QFileInfo>

#include "app/applog.h"

namespace {

struct LoadResult
{
    SoundOutputFactory factory = nullptr;
    QString error;
};

std::mutex s_mutex;
QString s_path; // guarded by s_mutex; empty means the default
// One attempt per file: a module stays loaded for the life of the process (its code runs in the
// outputs it made), and a module that failed is not tried, nor logged, again.
std::map<QString, LoadResult> s_results;

LoadResult Load(const QString &path)
{
    void *module = dlopen(path.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
    if (!module)
        return {nullptr, QString::fromLocal8Bit(dlerror())};
    const auto factory =
        reinterpret_cast<SoundOutputFactory>(dlsym(module, SoundOutputFactoryName));
    if (!factory)
        return {nullptr,
                QStringLiteral("%1 lacks %2").arg(path, QLatin1String(SoundOutputFactoryName))};
    return {factory, {}};
}

SoundOutputFactory Factory()
{
    const std::lock_guard lock(s_mutex);
    const QString path = s_path.isEmpty() ? SoundModule::DefaultPath() : s_path;
    auto found = s_results.find(path);
    if (found == s_results.end()) {
        found = s_results.emplace(path, Load(path)).first;
        if (!found->second.factory)
            AppLog::instance().Add(
                QStringLiteral("SoundModule"),
                QStringLiteral("Sounds cannot be played: %1").arg(found->second.error));
    }
    return found->second.factory;
}

} // namespace

std::unique_ptr<SoundOutput> SoundModule::MakeOutput(const SoundOutput::Events &events)
{
    std::unique_ptr<SoundOutput> output;
    if (const SoundOutputFactory factory = Factory())
        factory(events, output);
    return output;
}

QString SoundModule::DefaultPath()
{
    // The executable, not the working folder: the tests and the program run from anywhere.
    const QString programFolder = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    return QDir::cleanPath(programFolder +
                           QStringLiteral("/" TOVALO_MODULE_DIR "/libtovalo_sound.so"));
}

void SoundModule::SetPath(const QString &path)
{
    const std::lock_guard lock(s_mutex);
    s_path = path;
}
