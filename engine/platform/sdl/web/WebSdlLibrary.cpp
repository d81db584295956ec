#include "engine/platform/sdl/SdlLibrary.h"

// The browser build links SDL2 (emscripten's port): the functions are there from the start.
namespace {
SdlLibrary Linked() {
    SdlLibrary lib;
#define DW_SDL_LINKED(name) lib.name = &::name;
    DW_SDL_FUNCTIONS(DW_SDL_LINKED)
#undef DW_SDL_LINKED
    return lib;
}
}  // namespace

const SdlLibrary* SdlLibrary::Load(std::string& /*error*/) {
    return &Get();
}

const SdlLibrary& SdlLibrary::Get() {
    static const SdlLibrary lib = Linked();
    return lib;
}
