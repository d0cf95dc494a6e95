/*
 * Loads libcurl with dlopen on first use, resolves the functions the fetcher needs into a
 * CurlLibrary, and runs curl_global_init once for it. Loaded libraries sit in a map keyed by file
 * name under one mutex and are never removed, so a pointer Get returns stays valid for the life of
 * the process. A failed load leaves no entry, so the next Get tries again.
 */
#include "weather/curllibrary.h"

#include <map>
#include <memory>
#include <mutex>

#include <dlfcn.h>

namespace {

constexpr const char *DefaultFileName = "libcurl.so.4";

std::mutex s_mutex;
QString s_fileName; // guarded by s_mutex; empty means the default
// Loaded libraries stay for the life of the process: their functions may run on any thread.
std::map<QString, std::unique_ptr<CurlLibrary>> s_loaded;

// Keeps only the first missing name and leaves it alone after that, so the error names one
// function.
template <typename Function>
bool Resolve(void *library, const char *name, Function &function, QString &missing)
{
    function = reinterpret_cast<Function>(dlsym(library, name));
    if (!function && missing.isEmpty())
        missing = QString::fromLatin1(name);
    return function != nullptr;
}

std::unique_ptr<CurlLibrary> Load(const QString &fileName, QString &error)
{
    // Never closed: a loaded library stays for the life of the process.
    void *library = dlopen(fileName.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
    // RTLD_NOW binds every undefined symbol before dlopen returns, so a library that cannot be
    // fully bound fails here with dlerror's text rather than during a transfer.
    if (!library) {
        error = QStringLiteral("Could not load the HTTP library %1: %2")
                    .arg(fileName, QString::fromLocal8Bit(dlerror()));
        return nullptr;
    }
    auto api = std::make_unique<CurlLibrary>();
    QString missing;
    Resolve(library, "curl_global_init", api->global_init, missing);
    Resolve(library, "curl_easy_init", api->easy_init, missing);
    Resolve(library, "curl_easy_cleanup", api->easy_cleanup, missing);
    Resolve(library, "curl_easy_setopt", api->easy_setopt, missing);
    Resolve(library, "curl_easy_perform", api->easy_perform, missing);
    Resolve(library, "curl_easy_getinfo", api->easy_getinfo, missing);
    Resolve(library, "curl_easy_strerror", api->easy_strerror, missing);
    Resolve(library, "curl_slist_append", api->slist_append, missing);
    Resolve(library, "curl_slist_free_all", api->slist_free_all, missing);
    Resolve(library, "curl_url", api->url, missing);
    Resolve(library, "curl_url_cleanup", api->url_cleanup, missing);
    Resolve(library, "curl_url_set", api->url_set, missing);
    Resolve(library, "curl_url_get", api->url_get, missing);
    Resolve(library, "curl_free", api->free, missing);
    // Every function is looked up, and any one missing fails the whole load. A library without the
    // URL functions, for example, reports "curl_url is missing".
    if (!missing.isEmpty()) {
        error = QStringLiteral("Could not load the HTTP library %1: %2 is missing")
                    .arg(fileName, missing);
        return nullptr;
    }
    // Once, before any transfer: no other thread can be inside this library yet.
    if (api->global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        error = QStringLiteral("Could not initialise the HTTP library %1").arg(fileName);
        return nullptr;
    }
    return api;
}

} // namespace

const CurlLibrary *CurlLibrary::Get(QString &error)
{
    // The lock is held across Load, so two threads' first calls cannot both run curl_global_init;
    // the second waits and then finds the entry.
    const std::lock_guard lock(s_mutex);
    const QString fileName =
        s_fileName.isEmpty() ? QString::fromLatin1(DefaultFileName) : s_fileName;
    // Entries are keyed by file name, so pointing tests at another file loads it beside the first,
    // and the first stays usable.
    auto found = s_loaded.find(fileName);
    if (found != s_loaded.end())
        return found->second.get();
    std::unique_ptr<CurlLibrary> api = Load(fileName, error);
    if (!api)
        return nullptr;
    return s_loaded.emplace(fileName, std::move(api)).first->second.get();
}

void CurlLibrary::SetFileName(const QString &fileName)
{
    const std::lock_guard lock(s_mutex);
    s_fileName = fileName;
}
