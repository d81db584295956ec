#include "engine/video/AvError.h"

#include "engine/video/FfmpegLibrary.h"

std::string AvError(int code) {
    // A code only comes back from a call into the loaded library, so it is loaded here.
    std::string missing;
    const FfmpegLibrary* ff = FfmpegLibrary::Load(missing);
    if (!ff) return "FFmpeg error " + std::to_string(code);
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    ff->av_strerror(code, text, sizeof text);
    return text;
}
