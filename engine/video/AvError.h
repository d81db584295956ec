#pragma once
#include <string>

/// FFmpeg's words for one of its error codes (the video player and writer both report them).
std::string AvError(int code);
