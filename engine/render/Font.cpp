#include "engine/render/Font.h"

#include <stb_truetype.h>

#include <fstream>
#include <iterator>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"

struct Font::Impl {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
};

Font::~Font() = default;

std::shared_ptr<Font> Font::Load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read the font " + path;
        return nullptr;
    }
    std::shared_ptr<Font> f(new Font());
    f->m_impl = std::make_unique<Impl>();
    f->m_impl->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    const int offset = stbtt_GetFontOffsetForIndex(f->m_impl->data.data(), 0);
    if (f->m_impl->data.size() < 12 || offset < 0 ||
        !stbtt_InitFont(&f->m_impl->info, f->m_impl->data.data(), offset)) {
        error = "not a TrueType font: " + path;
        return nullptr;
    }
    f->m_path = path;
    f->m_scale = stbtt_ScaleForPixelHeight(&f->m_impl->info, kBakeSize);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&f->m_impl->info, &ascent, &descent, &gap);
    f->m_ascent = ascent * f->m_scale;
    f->m_descent = descent * f->m_scale;
    f->m_lineGap = gap * f->m_scale;
    f->m_atlas = std::make_shared<Texture2D>(kAtlasSize, kAtlasSize, Color(1, 1, 1, 0));
    f->m_atlas->name = "FontAtlas";
    return f;
}

namespace {
// The default font belongs to the engine: its glyph atlas is a texture that engine draws, and a
// second engine reads the file again (and reports it missing in its own log).
struct DefaultFont {
    std::shared_ptr<Font> font;
    bool tried = false;
};
}  // namespace

std::shared_ptr<Font> Font::Default() {
    DefaultFont& d = Engine::Get().Service<DefaultFont>();
    if (!d.tried) {
        d.tried = true;
        std::string error;
        d.font = LoadUiFont(kDefaultPath, error);
        if (!d.font) Debug::LogError(error);
    }
    return d.font;
}

std::shared_ptr<Font> Font::LoadUiFont(const std::string& path, std::string& error) {
    std::shared_ptr<Font> f = Load(path, error);
    if (!f)
        error +=
            " (the user-interface font DejaVu Sans comes with the Debian package "
            "fonts-dejavu-core); text is not drawn";
    return f;
}

const Glyph& Font::GetGlyph(char32_t codepoint) {
    auto it = m_glyphs.find(codepoint);
    if (it != m_glyphs.end()) return it->second;
    Glyph g;
    Bake(codepoint, g);
    return m_glyphs.emplace(codepoint, g).first->second;
}

bool Font::Bake(char32_t codepoint, Glyph& out) {
    const stbtt_fontinfo* info = &m_impl->info;
    const int index = stbtt_FindGlyphIndex(info, static_cast<int>(codepoint));
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(info, index, &advance, &bearing);
    out.advance = advance * m_scale;
    int w = 0, h = 0, xoff = 0, yoff = 0;
    unsigned char* sdf = stbtt_GetGlyphSDF(info, m_scale, index, kPadding, 128, 128.0f / kPadding,
                                           &w, &h, &xoff, &yoff);
    if (!sdf) return true;  // no ink (a space)
    // Shelf packing: left to right, then a new shelf above.
    if (m_penX + w + 1 > kAtlasSize) {
        m_penX = 1;
        m_penY += m_shelfHeight + 1;
        m_shelfHeight = 0;
    }
    if (m_penY + h + 1 > kAtlasSize) {
        stbtt_FreeSDF(sdf, nullptr);
        if (!m_fullReported)
            Debug::LogWarning("font atlas is full; further characters are not drawn");
        m_fullReported = true;
        return false;
    }
    // The bitmap's first row is its top; the atlas counts rows from the bottom.
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c)
            m_atlas->SetPixel(m_penX + c, m_penY + (h - 1 - r),
                              Color(1, 1, 1, sdf[r * w + c] / 255.0f));
    stbtt_FreeSDF(sdf, nullptr);
    out.visible = true;
    out.box = Rect(static_cast<float>(xoff), static_cast<float>(-yoff - h), static_cast<float>(w),
                   static_cast<float>(h));
    out.uv = Rect(static_cast<float>(m_penX) / kAtlasSize, static_cast<float>(m_penY) / kAtlasSize,
                  static_cast<float>(w) / kAtlasSize, static_cast<float>(h) / kAtlasSize);
    m_penX += w + 1;
    m_shelfHeight = std::max(m_shelfHeight, h);
    return true;
}

float Font::Kerning(char32_t left, char32_t right) const {
    return stbtt_GetCodepointKernAdvance(&m_impl->info, static_cast<int>(left),
                                         static_cast<int>(right)) *
           m_scale;
}

std::u32string Font::DecodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        int len = c < 0x80           ? 1
                  : (c >> 5) == 0x6  ? 2
                  : (c >> 4) == 0xE  ? 3
                  : (c >> 3) == 0x1E ? 4
                                     : 0;
        if (len == 0 || i + len > s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        char32_t cp = len == 1 ? c : c & (0x7F >> len);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            const unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc >> 6) != 0x2) ok = false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        out.push_back(ok ? cp : 0xFFFD);
        i += ok ? len : 1;
    }
    return out;
}
