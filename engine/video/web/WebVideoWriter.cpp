#include "engine/video/FfmpegVideoWriter.h"

// The browser build has no FFmpeg: a recording is refused when it would open, with the reason.
struct FfmpegVideoWriter::Encoder {};

FfmpegVideoWriter::FfmpegVideoWriter() = default;
FfmpegVideoWriter::~FfmpegVideoWriter() = default;

bool FfmpegVideoWriter::Open(const std::string&, const Settings&, std::string& error) {
    error = "recording needs the desktop build (the browser build has no video encoder)";
    return false;
}

bool FfmpegVideoWriter::AddPicture(int, int, const uint8_t*, std::string& error) {
    error = "no recording is open";
    return false;
}

bool FfmpegVideoWriter::AddSound(const float*, int, std::string& error) {
    error = "no recording is open";
    return false;
}

bool FfmpegVideoWriter::Close(std::string& error) {
    error = "no recording is open";
    return false;
}
