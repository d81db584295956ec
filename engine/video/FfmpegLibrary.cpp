/*
 * Opens FFmpeg's shared libraries at run time and fills the table of function pointers that the
 * player and writer call through. Load hands Open to SharedLibrary::Once; Open loads the
 * libraries, looks up the listed functions and silences the log. One missing library or function
 * fails the whole load, so callers need not test single pointers.
 */
#include "engine/video/FfmpegLibrary.h"

#include <memory>

#include "engine/core/SharedLibrary.h"

namespace {

// The number takes two macros: # alone would quote the version macro's name. With a major of 58
// the first entry becomes libavutil.so.58.
#define DW_NAME(x) #x
#define DW_SONAME(lib, major) "lib" lib ".so." DW_NAME(major)
// The major versions built against: another one has another binary interface.
constexpr const char* kLibraries[] = {
    DW_SONAME("avutil", LIBAVUTIL_VERSION_MAJOR),
    DW_SONAME("swscale", LIBSWSCALE_VERSION_MAJOR),
    DW_SONAME("avcodec", LIBAVCODEC_VERSION_MAJOR),
    DW_SONAME("avformat", LIBAVFORMAT_VERSION_MAJOR),
};
#undef DW_SONAME
#undef DW_NAME

std::unique_ptr<FfmpegLibrary> Open(std::string& error) {
    void* handles[std::size(kLibraries)] = {};
    for (size_t i = 0; i < std::size(kLibraries); ++i) {
        handles[i] = SharedLibrary::Open(kLibraries[i], "FFmpeg's libraries",
                                         "install FFmpeg to play or record videos", error);
        if (!handles[i]) return nullptr;
    }
    auto lib = std::make_unique<FfmpegLibrary>();
    // Tries the libraries in turn, so the function list need not say which one holds a name.
    const auto find = [&handles](const char* name) -> void* {
        for (void* handle : handles)
            if (void* symbol = SharedLibrary::Find(handle, name)) return symbol;
        return nullptr;
    };
// The return leaves Open itself, at the first name not found.
#define DW_FFMPEG_FIND(name)                                      \
    lib->name = reinterpret_cast<decltype(&::name)>(find(#name)); \
    if (!lib->name) {                                             \
        error = "the installed FFmpeg has no " #name              \
                "; install the version the game was "             \
                "built with";                                     \
        return nullptr;                                           \
    }
    DW_FFMPEG_FUNCTIONS(DW_FFMPEG_FIND)
#undef DW_FFMPEG_FIND
    // FFmpeg's own chatter would repeat what the player and writer report in one line.
    lib->av_log_set_level(AV_LOG_QUIET);
    return lib;
}

}  // namespace

const FfmpegLibrary* FfmpegLibrary::Load(std::string& error) {
    return SharedLibrary::Once<FfmpegLibrary>(Open, error);
}
