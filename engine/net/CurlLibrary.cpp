#include "engine/net/CurlLibrary.h"

#include <dlfcn.h>

#include <memory>

namespace {

// The binary interface built against: libcurl 7 and 8 share soname 4.
constexpr const char* kLibrary = "libcurl.so.4";

struct Loaded {
    std::unique_ptr<CurlLibrary> library;
    std::string error;
};

template <class F>
bool Find(void* handle, const char* name, F& out, std::string& error) {
    out = reinterpret_cast<F>(dlsym(handle, name));
    if (!out) error = std::string("the installed libcurl has no ") + name;
    return out != nullptr;
}

Loaded Open() {
    Loaded out;
    void* handle = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        out.error = std::string("libcurl could not be loaded (") + (why ? why : kLibrary) +
                    "); install libcurl to download";
        return out;
    }
    auto lib = std::make_unique<CurlLibrary>();
    std::string& e = out.error;
    if (!Find(handle, "curl_global_init", lib->curl_global_init, e) ||
        !Find(handle, "curl_easy_init", lib->curl_easy_init, e) ||
        !Find(handle, "curl_easy_cleanup", lib->curl_easy_cleanup, e) ||
        !Find(handle, "curl_easy_setopt", lib->curl_easy_setopt, e) ||
        !Find(handle, "curl_easy_perform", lib->curl_easy_perform, e) ||
        !Find(handle, "curl_easy_getinfo", lib->curl_easy_getinfo, e) ||
        !Find(handle, "curl_easy_strerror", lib->curl_easy_strerror, e))
        return out;
    // libcurl asks for one global set-up before any handle.
    (lib->curl_global_init)(CURL_GLOBAL_DEFAULT);
    out.library = std::move(lib);
    return out;
}

}  // namespace

const CurlLibrary* CurlLibrary::Load(std::string& error) {
    static const Loaded loaded = Open();
    if (!loaded.library) error = loaded.error;
    return loaded.library.get();
}
