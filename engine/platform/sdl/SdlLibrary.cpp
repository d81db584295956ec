/*
 * Opens the SDL2 shared library at run time and fills a table with one pointer per function in
 * DW_SDL_FUNCTIONS. Load gets that table through SharedLibrary::Once, with Open as the step that
 * builds it; Get is for callers that rely on an earlier successful Load.
 */
#include "engine/platform/sdl/SdlLibrary.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "engine/core/SharedLibrary.h"

namespace {

// The binary interface built against: every SDL 2 has soname 0.
constexpr const char* kLibrary = "libSDL2-2.0.so.0";

std::unique_ptr<SdlLibrary> Open(std::string& error) {
    void* handle =
        SharedLibrary::Open(kLibrary, "SDL2", "install SDL2 to open a window or play sound", error);
    if (!handle) return nullptr;
    auto lib = std::make_unique<SdlLibrary>();
// Expands to one lookup per listed name. The first one missing returns nullptr and drops the
// half-filled table, so callers get all the pointers or none.
#define DW_SDL_FIND(name)                                                                        \
    lib->name = reinterpret_cast<decltype(&::name)>(SharedLibrary::Find(handle, #name));         \
    if (!lib->name) {                                                                            \
        error = "the installed SDL2 has no " #name "; install the SDL2 the game was built with"; \
        return nullptr;                                                                          \
    }
    DW_SDL_FUNCTIONS(DW_SDL_FIND)
#undef DW_SDL_FIND
    return lib;
}

}  // namespace

const SdlLibrary* SdlLibrary::Load(std::string& error) {
    return SharedLibrary::Once<SdlLibrary>(Open, error);
}

const SdlLibrary& SdlLibrary::Get() {
    std::string error;
    const SdlLibrary* lib = Load(error);
    if (!lib) {
        std::fprintf(stderr, "SDL2 was used before SdlLibrary::Load succeeded (%s)\n",
                     error.c_str());
        std::abort();
    }
    return *lib;
}
