/*
 * Opens libcurl at run time and fills a table of function pointers from it. Load runs Open once
 * and keeps the outcome, table or failure, in static locals, so later callers get the same pointer
 * or the same reason without another attempt.
 */
#include "engine/net/CurlLibrary.h"

#include <dlfcn.h>

#include <memory>
#include <type_traits>

namespace {

// The binary interface built against: libcurl 7 and 8 share soname 4.
constexpr const char* kLibrary = "libcurl.so.4";

std::unique_ptr<CurlLibrary> Open(std::string& error) {
    // engine/net stands alone in the layer table, so it opens libcurl itself.
    void* handle = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        // dlerror may return null, so the library name stands in.
        const char* why = dlerror();
        error = std::string("libcurl could not be loaded (") + (why ? why : kLibrary) +
                "); install libcurl to download";
        return nullptr;
    }
    auto lib = std::make_unique<CurlLibrary>();
    // The cast takes its type from the field passed in, so each pointer keeps the signature curl.h
    // declares.
    const auto find = [&](const char* name, auto& function) {
        function =
            reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(handle, name));
        if (!function) error = std::string("the installed libcurl has no ") + name;
        return function != nullptr;
    };
    // The chain stops at the first missing function, which is the one the error names.
    if (!find("curl_global_init", lib->curl_global_init) ||
        !find("curl_easy_init", lib->curl_easy_init) ||
        !find("curl_easy_cleanup", lib->curl_easy_cleanup) ||
        !find("curl_easy_setopt", lib->curl_easy_setopt) ||
        !find("curl_easy_perform", lib->curl_easy_perform) ||
        !find("curl_easy_getinfo", lib->curl_easy_getinfo) ||
        !find("curl_easy_strerror", lib->curl_easy_strerror))
        return nullptr;
    // libcurl asks for one global set-up before any handle.
    (lib->curl_global_init)(CURL_GLOBAL_DEFAULT);
    return lib;
}

}  // namespace

const CurlLibrary* CurlLibrary::Load(std::string& error) {
    // Must come before lib, whose initialiser writes into it.
    static std::string why;
    static const std::unique_ptr<CurlLibrary> lib = Open(why);
    if (!lib) error = why;
    return lib.get();
}
