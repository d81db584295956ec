#pragma once
#include <string>
#include <vector>

#include "engine/core/Color.h"

/// Writes a tiny MPEG-4 clip with libavcodec, one solid colour per frame at fps frames a second,
/// so video tests make their own file instead of shipping one. Returns "" or why it failed.
std::string WriteTestClip(const std::string& path, const std::vector<Color>& frames, int fps = 10,
                          int width = 32, int height = 32);
