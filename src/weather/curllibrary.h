#pragma once

#include <QString>

#include <curl/curl.h>

// The libcurl functions the fetcher calls, taken from the library when the first transfer needs
// them rather than linked: the program then starts without libcurl and the many libraries under
// it, and pays for them only once the weather is fetched, on a worker thread.
class CurlLibrary
{
public:
    // The library, loaded and initialised (curl_global_init) once per process; nullptr when it
    // cannot be loaded, with `error` saying why. A failed load is tried again on the next call.
    // Thread-safe.
    static const CurlLibrary *Get(QString &error);

    // Tests point the loader at another file ("" restores libcurl.so.4).
    static void SetFileName(const QString &fileName);

    decltype(&curl_global_init) global_init = nullptr;
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_perform) easy_perform = nullptr;
    decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&curl_easy_strerror) easy_strerror = nullptr;
    decltype(&curl_slist_append) slist_append = nullptr;
    decltype(&curl_slist_free_all) slist_free_all = nullptr;
    decltype(&curl_url) url = nullptr;
    decltype(&curl_url_cleanup) url_cleanup = nullptr;
    decltype(&curl_url_set) url_set = nullptr;
    decltype(&curl_url_get) url_get = nullptr;
    decltype(&curl_free) free = nullptr;
};
