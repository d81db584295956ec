#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Rect.h"
#include "engine/render/Texture2D.h"

/// One glyph of a font as baked into its atlas, measured at the font's bake size.
struct Glyph {
    /// Pen advance in pixels.
    float advance = 0.0f;
    /// The glyph's square relative to the pen on the baseline (y up), padding included.
    Rect box;
    /// Where the square lies in the atlas (0..1, bottom-left origin).
    Rect uv;
    /// Whether the glyph has any ink (a space has none).
    bool visible = false;
};

/// A TrueType font with a glyph atlas that grows as text asks for new characters. The atlas holds
/// signed distances (alpha 128 on the outline), so one bake draws crisply at every size; the
/// colour channels are white.
class Font {
public:
    /// Pixel size glyphs are baked at.
    static constexpr float kBakeSize = 48.0f;
    /// Pixels of distance field around each glyph.
    static constexpr int kPadding = 6;
    /// Side of the square atlas in texels.
    static constexpr int kAtlasSize = 1024;
    /// Where the default font is looked for.
    static constexpr const char* kDefaultPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    /// Where the display font (headings and numbers) is looked for.
    static constexpr const char* kDisplayPath =
        "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf";

    /// Reads a TrueType file; nullptr with the reason in `error` when it can't be used.
    static std::shared_ptr<Font> Load(const std::string& path, std::string& error);
    /// The current engine's user-interface font, DejaVu Sans, read once per engine; nullptr (and
    /// one error line naming the package to install) when it is missing.
    static std::shared_ptr<Font> Default();
    /// Reads the user-interface font from a path; on failure `error` says which package
    /// provides it.
    static std::shared_ptr<Font> LoadUiFont(const std::string& path, std::string& error);
    /// The current engine's display font for headings and numbers, Comfortaa Bold, read once
    /// per engine. When it is missing, one error line names the package to install and the
    /// user-interface font stands in (nullptr only when that is missing too).
    static std::shared_ptr<Font> Display();
    /// Reads the display font from a path; on failure `error` says which package provides it.
    static std::shared_ptr<Font> LoadDisplayFont(const std::string& path, std::string& error);

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    /// Height above the baseline, in bake-size pixels.
    float ascent() const { return m_ascent; }
    /// Depth below the baseline (negative), in bake-size pixels.
    float descent() const { return m_descent; }
    /// Baseline to baseline, in bake-size pixels.
    float lineHeight() const { return m_ascent - m_descent + m_lineGap; }
    /// A glyph, baked into the atlas on first use (a missing character shows the font's box).
    const Glyph& GetGlyph(char32_t codepoint);
    /// Extra advance between two characters, in bake-size pixels.
    float Kerning(char32_t left, char32_t right) const;
    /// The atlas (white, alpha = distance field).
    const std::shared_ptr<Texture2D>& atlas() const { return m_atlas; }
    /// Where the font was read from.
    const std::string& path() const { return m_path; }

    /// UTF-8 to code points; broken bytes become U+FFFD.
    static std::u32string DecodeUtf8(std::string_view s);

private:
    Font() = default;
    bool Bake(char32_t codepoint, Glyph& out);

    struct Impl;
    std::unique_ptr<Impl> m_impl;
    std::string m_path;
    float m_scale = 1.0f, m_ascent = 0.0f, m_descent = 0.0f, m_lineGap = 0.0f;
    std::map<char32_t, Glyph> m_glyphs;
    std::shared_ptr<Texture2D> m_atlas;
    int m_penX = 1, m_penY = 1, m_shelfHeight = 0;  // shelf packing, from the bottom-left
    bool m_fullReported = false;
};
