#include "engine/platform/sdl/SdlLibrary.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// The binary interface built against: every SDL 2 has soname 0.
constexpr const char* kLibrary = "libSDL2-2.0.so.0";

struct Loaded {
    std::unique_ptr<SdlLibrary> library;
    std::string error;
};

Loaded Open() {
    Loaded out;
    void* handle = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        out.error = std::string("SDL2 could not be loaded (") + (why ? why : kLibrary) +
                    "); install SDL2 to open a window or play sound";
        return out;
    }
    auto lib = std::make_unique<SdlLibrary>();
#define DW_SDL_FIND(name)                                                                    \
    lib->name = reinterpret_cast<decltype(&::name)>(dlsym(handle, #name));                   \
    if (!lib->name) {                                                                        \
        out.error =                                                                          \
            "the installed SDL2 has no " #name "; install the SDL2 the game was built with"; \
        return out;                                                                          \
    }
    DW_SDL_FUNCTIONS(DW_SDL_FIND)
#undef DW_SDL_FIND
    out.library = std::move(lib);
    return out;
}

const Loaded& Library() {
    static const Loaded loaded = Open();
    return loaded;
}

}  // namespace

const SdlLibrary* SdlLibrary::Load(std::string& error) {
    if (!Library().library) error = Library().error;
    return Library().library.get();
}

const SdlLibrary& SdlLibrary::Get() {
    if (!Library().library) {
        std::fprintf(stderr, "SDL2 was used before SdlLibrary::Load succeeded (%s)\n",
                     Library().error.c_str());
        std::abort();
    }
    return *Library().library;
}
