#pragma once
#include <cstdint>
#include <string>
#include <vector>

class Texture2D;

/// PNG encoding of pictures and screen read-backs.
class ImageConversion {
public:
    /// PNG bytes of `channels` (3 or 4) bytes per pixel, top row first; empty on bad input.
    static std::vector<uint8_t> EncodePng(int width, int height, int channels,
                                          const std::vector<uint8_t>& pixels);
    /// PNG bytes of a texture (whose rows count from the bottom).
    static std::vector<uint8_t> EncodeToPNG(const Texture2D& texture);
    /// Writes bytes to a file, replacing it; false when it can't be written.
    static bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);
};
