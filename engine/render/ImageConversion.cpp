/*
 * Converts pixels to PNG bytes and encoded pictures to textures, all in memory, through the stb
 * image libraries. Pictures store their top row first while textures count rows from the bottom,
 * so EncodeToPNG and DecodeImage both flip. Failure shows as an empty vector or null, and
 * WriteFile refuses empty input before opening the path, so a failed encode does not wipe an
 * existing file.
 */
#include "engine/render/ImageConversion.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <fstream>

#include "engine/render/Texture2D.h"

namespace {
// stb_image_write may call this several times for one picture, so each chunk is added at the end.
void Append(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}
}  // namespace

std::vector<uint8_t> ImageConversion::EncodePng(int width, int height, int channels,
                                                const std::vector<uint8_t>& pixels) {
    std::vector<uint8_t> out;
    if (width <= 0 || height <= 0 || (channels != 3 && channels != 4)) return out;
    // The cast makes the whole product size_t, so large dimensions do not overflow int.
    if (pixels.size() < static_cast<size_t>(width) * height * channels) return out;
    if (!stbi_write_png_to_func(&Append, &out, width, height, channels, pixels.data(),
                                width * channels))
        out.clear();
    return out;
}

std::vector<uint8_t> ImageConversion::EncodeToPNG(const Texture2D& texture) {
    const int w = texture.width(), h = texture.height();
    const size_t row = static_cast<size_t>(w) * 4;
    std::vector<uint8_t> flipped(texture.pixels().size());
    for (int y = 0; y < h; ++y)
        std::copy_n(&texture.pixels()[static_cast<size_t>(h - 1 - y) * row], row,
                    &flipped[static_cast<size_t>(y) * row]);
    return EncodePng(w, h, 4, flipped);
}

bool ImageConversion::WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    if (bytes.empty()) return false;
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (!f) return false;
    f.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(f);
}

std::shared_ptr<Texture2D> ImageConversion::DecodeImage(const std::vector<uint8_t>& bytes) {
    constexpr int kMaxSide = 4096;  // a downloaded picture is never trusted to be small
    int w = 0, h = 0, n = 0;
    if (bytes.empty() || bytes.size() > INT32_MAX) return nullptr;
    const auto* data = bytes.data();
    const int size = static_cast<int>(bytes.size());
    // Only the header is read here, so an oversized picture is refused before its pixels are
    // allocated. The limit caps them at 4096 * 4096 * 4 bytes, or 64 MiB.
    if (!stbi_info_from_memory(data, size, &w, &h, &n) || w <= 0 || h <= 0 || w > kMaxSide ||
        h > kMaxSide)
        return nullptr;
    // Four channels are requested whatever the file holds, so the loop can step by 4.
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load_from_memory(data, size, &w, &h, &n, 4), &stbi_image_free);
    if (!pixels) return nullptr;
    auto texture = std::make_shared<Texture2D>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const stbi_uc* p = pixels.get() + (static_cast<size_t>(y) * w + x) * 4;
            texture->SetPixel(x, h - 1 - y,
                              Color(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f));
        }
    return texture;
}
