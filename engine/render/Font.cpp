#include "engine/render/Font.h"

#include <stb_truetype.h>

#include <cstdint>
#include <fstream>
#include <iterator>

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/FileText.h"

// The stbtt_fontinfo keeps a pointer into `data`, so the bytes must neither be resized nor freed
// while `info` is in use.
struct Font::Impl {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
};

namespace {

// Font files are big-endian: the bytes 01 02 read as 0x0102 = 258. Nothing here checks bounds, so
// the caller must already know that `at + 1` lies inside the file.
uint32_t U16(const std::vector<unsigned char>& d, size_t at) {
    return static_cast<uint32_t>(d[at] << 8 | d[at + 1]);
}
uint32_t U32(const std::vector<unsigned char>& d, size_t at) {
    return U16(d, at) << 16 | U16(d, at + 2);
}

// Offsets count from the start of the file, even for a font inside a collection.
struct Table {
    size_t offset = 0, length = 0;
};

// The rasteriser reads wherever a font's tables point, without bounds checks: a short or
// broken file must be refused before it sees one. Checks the table directory (every table
// inside the file), that the tables it reads are present, and the sizes of the parts it
// indexes into (loca, hmtx, cmap records, kern pairs); `start` answers the font's offset.
bool CheckTables(const std::vector<unsigned char>& d, int& start, std::string& why) {
    const size_t size = d.size();
    if (size < 12) {
        why = size == 0 ? "the file is empty" : "the file is too short";
        return false;
    }
    size_t font = 0;
    if (U32(d, 0) == 0x74746366) {  // "ttcf": a collection; its first font is used
        if (size < 16 || U32(d, 8) < 1 || U32(d, 12) > size - 12) {
            why = "the font collection header points past the end";
            return false;
        }
        font = U32(d, 12);
    }
    const size_t count = U16(d, font + 4);
    if (font + 12 + 16 * count > size) {
        why = "the table directory runs past the end";
        return false;
    }
    std::map<std::string, Table> tables;
    for (size_t i = 0; i < count; ++i) {
        const size_t at = font + 12 + 16 * i;
        const Table t{U32(d, at + 8), U32(d, at + 12)};
        const std::string tag(reinterpret_cast<const char*>(&d[at]), 4);
        if (t.offset > size || t.length > size - t.offset) {
            // A damaged file's tag is any four bytes: shown as text only where they are.
            std::string shown;
            for (unsigned char c : tag)
                shown += c >= 0x20 && c < 0x7f ? std::string(1, static_cast<char>(c))
                                               : fmt::format("\\x{:02x}", c);
            why = "table " + shown + " lies past the end of the file";
            return false;
        }
        tables.emplace(tag, t);
    }
    // Each needed table with the bytes the rasteriser reads at fixed places in it.
    const std::pair<const char*, size_t> needed[] = {
        {"cmap", 4}, {"head", 54}, {"hhea", 36}, {"hmtx", 4}, {"maxp", 6}};
    for (const auto& [tag, least] : needed) {
        const auto it = tables.find(tag);
        if (it == tables.end() || it->second.length < least) {
            why = std::string("table ") + tag +
                  (it == tables.end() ? " is missing" : " is cut short");
            return false;
        }
    }
    const Table head = tables["head"], hhea = tables["hhea"], hmtx = tables["hmtx"];
    const Table maxp = tables["maxp"], cmap = tables["cmap"];
    const size_t glyphs = U16(d, maxp.offset + 4);
    const size_t longMetrics = U16(d, hhea.offset + 34);
    if (longMetrics < 1 ||
        hmtx.length < 4 * longMetrics + 2 * (glyphs > longMetrics ? glyphs - longMetrics : 0)) {
        why = "table hmtx is shorter than its glyph count";
        return false;
    }
    const size_t records = U16(d, cmap.offset + 2);
    if (cmap.length < 4 + 8 * records) {
        why = "table cmap is cut short";
        return false;
    }
    for (size_t i = 0; i < records; ++i) {
        const size_t sub = U32(d, cmap.offset + 4 + 8 * i + 4);
        if (sub > cmap.length || cmap.length - sub < 8) {
            why = "table cmap points past its end";
            return false;
        }
        // The subtable's own length must fit too (format 4 and 6 give 16 bits, 12 and 13 give 32).
        const size_t at = cmap.offset + sub;
        const uint32_t format = U16(d, at);
        size_t length = format == 0 || format == 4 || format == 6 ? U16(d, at + 2) : 0;
        if (format == 12 || format == 13) length = U32(d, at + 4);
        if (format == 12 || format == 13) {
            if (cmap.length - sub < 16 || length < 16 || (length - 16) / 12 < U32(d, at + 12))
                length = SIZE_MAX;
        } else if (format == 4) {
            if (length < 16 || length < 16 + 4 * U16(d, at + 6)) length = SIZE_MAX;
        }
        if (length > cmap.length - sub) {
            why = "a table cmap subtable runs past its end";
            return false;
        }
    }
    const bool glyf = tables.count("glyf") && tables.count("loca");
    if (!glyf && !tables.count("CFF ")) {
        why = "the font has no outlines (glyf and loca, or CFF)";
        return false;
    }
    if (glyf) {
        const Table loca = tables["loca"], outlines = tables["glyf"];
        const size_t width = U16(d, head.offset + 50) == 0 ? 2 : 4;
        if (loca.length < width * (glyphs + 1)) {
            why = "table loca is shorter than its glyph count";
            return false;
        }
        for (size_t g = 0; g <= glyphs; ++g) {
            const size_t at = loca.offset + width * g;
            const size_t off = width == 2 ? 2 * U16(d, at) : U32(d, at);
            if (off > outlines.length) {
                why = "table loca points past the end of glyf";
                return false;
            }
        }
    }
    if (const auto it = tables.find("kern"); it != tables.end()) {
        const Table kern = it->second;
        const bool used = kern.length >= 4 && U16(d, kern.offset + 2) >= 1;
        if (kern.length < 4 || (used && kern.length < 12) ||
            (used && U16(d, kern.offset + 8) == 1 &&
             kern.length < 18 + 6 * U16(d, kern.offset + 10))) {
            why = "table kern is cut short";
            return false;
        }
    }
    start = static_cast<int>(font);
    return true;
}

}  // namespace

// Defined here because unique_ptr can only destroy Impl where its type is complete.
Font::~Font() = default;

std::shared_ptr<Font> Font::Load(const std::string& path, std::string& error) {
    // The interface fonts are a few hundred KiB; one of tens of MiB is no font for it.
    constexpr size_t kLimit = 32u << 20;
    std::string readWhy;
    const auto bytes = FileText::Read(path, kLimit, readWhy);
    if (!bytes) {
        error = "cannot read the font " + path + " (" + readWhy + ")";
        return nullptr;
    }
    std::shared_ptr<Font> f(new Font());
    f->m_impl = std::make_unique<Impl>();
    f->m_impl->data.assign(bytes->begin(), bytes->end());
    int offset = 0;
    std::string why;
    if (!CheckTables(f->m_impl->data, offset, why) ||
        !stbtt_InitFont(&f->m_impl->info, f->m_impl->data.data(), offset)) {
        error = "not a usable TrueType font: " + path + (why.empty() ? "" : " (" + why + ")");
        return nullptr;
    }
    f->m_path = path;
    f->m_scale = stbtt_ScaleForPixelHeight(&f->m_impl->info, kBakeSize);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&f->m_impl->info, &ascent, &descent, &gap);
    f->m_ascent = ascent * f->m_scale;
    f->m_descent = descent * f->m_scale;
    f->m_lineGap = gap * f->m_scale;
    // Made when the first glyph is baked: a run that draws no text never fills its 4 MiB.
    f->m_atlas = Texture2D::Deferred(kAtlasSize, kAtlasSize, [] {
        return std::make_shared<Texture2D>(kAtlasSize, kAtlasSize, Color(1, 1, 1, 0));
    });
    f->m_atlas->name = "FontAtlas";
    return f;
}

namespace {
// The fonts belong to the engine: a glyph atlas is a texture that engine draws, and a second
// engine reads the file again (and reports it missing in its own log).
struct KeptFont {
    std::shared_ptr<Font> font;
    // Tells a failed load from one not yet attempted, so a missing font is read and logged once
    // rather than on every call.
    bool tried = false;
};
struct DefaultFont : KeptFont {};
struct DisplayFont : KeptFont {};

// The engine's font of a slot, read on the first call; a failure is logged that once.
std::shared_ptr<Font> ReadOnce(KeptFont& kept, const char* path,
                               std::shared_ptr<Font> (*load)(const std::string&, std::string&)) {
    if (!kept.tried) {
        kept.tried = true;
        std::string error;
        kept.font = load(path, error);
        if (!kept.font) Debug::LogError(error);
    }
    return kept.font;
}

// Load, with what to install and what happens without the font added to a failure's reason.
std::shared_ptr<Font> LoadNamingThePackage(const std::string& path, std::string& error,
                                           const char* package) {
    std::shared_ptr<Font> f = Font::Load(path, error);
    if (!f) error += package;
    return f;
}
}  // namespace

std::shared_ptr<Font> Font::Default() {
    return ReadOnce(Engine::Get().Service<DefaultFont>(), kDefaultPath, &LoadUiFont);
}

std::shared_ptr<Font> Font::LoadUiFont(const std::string& path, std::string& error) {
    return LoadNamingThePackage(path, error,
                                " (the user-interface font DejaVu Sans comes with the Debian "
                                "package fonts-dejavu-core); text is not drawn");
}

std::shared_ptr<Font> Font::Display() {
    std::shared_ptr<Font> f =
        ReadOnce(Engine::Get().Service<DisplayFont>(), kDisplayPath, &LoadDisplayFont);
    return f ? f : Default();
}

std::shared_ptr<Font> Font::LoadDisplayFont(const std::string& path, std::string& error) {
    return LoadNamingThePackage(
        path, error,
        " (the display font Comfortaa comes with the Debian package fonts-comfortaa); headings "
        "and numbers are drawn in the user-interface font");
}

const Glyph& Font::GetGlyph(char32_t codepoint) {
    auto it = m_glyphs.find(codepoint);
    if (it != m_glyphs.end()) return it->second;
    Glyph g;
    Bake(codepoint, g);
    // The glyph is stored whatever Bake returns, so one that found no room keeps its advance,
    // stays invisible and is not baked again. Map nodes do not move, so returned references
    // survive later insertions.
    return m_glyphs.emplace(codepoint, g).first->second;
}

bool Font::Bake(char32_t codepoint, Glyph& out) {
    const stbtt_fontinfo* info = &m_impl->info;
    int index = stbtt_FindGlyphIndex(info, static_cast<int>(codepoint));
    // A character map may name glyphs the font does not have; the metrics would be read past
    // their table. Those show the missing-character box.
    if (index < 0 || index >= info->numGlyphs) index = 0;
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(info, index, &advance, &bearing);
    out.advance = advance * m_scale;
    int w = 0, h = 0, xoff = 0, yoff = 0;
    // Values are 128 on the outline and change by 128 / 6, about 21.3, per pixel: 3 pixels outside
    // gives 64, and the field reaches 0 at the edge of the padding.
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
    // stb_truetype measures yoff downwards from the baseline to the top row, while box counts
    // upwards. With yoff -36 and h 46 the bottom is 36 - 46 = -10.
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
        // A stray continuation byte, an invalid lead byte or a sequence cut off by the end of the
        // text costs one byte and yields one U+FFFD.
        if (len == 0 || i + len > s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask strips the length bits from the lead byte. E2 82 AC starts as 0x2, becomes
        // 0x82, then 0x20AC.
        char32_t cp = len == 1 ? c : c & (0x7F >> len);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            const unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc >> 6) != 0x2) ok = false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        out.push_back(ok ? cp : 0xFFFD);
        // After a bad continuation only the lead byte is skipped, so C3 41 gives U+FFFD and then
        // 'A'.
        i += ok ? len : 1;
    }
    return out;
}
