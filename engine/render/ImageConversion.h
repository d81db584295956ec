#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Texture2D;

/// PNG encoding of pictures and screen read-backs, and decoding of downloaded pictures.
class ImageConversion {
public:
    /// PNG bytes of `channels` (3 or 4) bytes per pixel, top row first; empty on bad input.
    static std::vector<uint8_t> EncodePng(int width, int height, int channels,
                                          const std::vector<uint8_t>& pixels);
    /// PNG bytes of a texture (whose rows count from the bottom).
    static std::vector<uint8_t> EncodeToPNG(const Texture2D& texture);
    /// A texture from PNG or JPEG bytes, or null when they do not decode or are larger than
    /// 4096 pixels on a side.
    static std::shared_ptr<Texture2D> DecodeImage(const std::vector<uint8_t>& bytes);
    /// Writes bytes to a file, replacing it; false when it can't be written.
    static bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);
};
