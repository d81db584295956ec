/*
 * Turns styled spans into positioned quads, or into just the size they need. Both public methods
 * first flatten the spans into one list of items with their advances, then cut that list into
 * lines of index ranges. Build walks the lines from the top down and places each item on its
 * line's baseline, while PreferredSize takes the widest line and the sum of the heights. Because
 * they share the same helpers, a measured size agrees with what is later drawn without wrapping.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>
#include <limits>

#include "engine/render/Font.h"

namespace {
// One thing on a line: a character or a sprite, with the look of its span.
struct Item {
    // Stays 0 for sprites and forced breaks, which is how later steps tell them from characters.
    char32_t cp = 0;
    int sprite = -1;
    float size = 0.0f;
    Color color;
    bool breakAfter = false;  // a forced line break follows
    float advance = 0.0f;     // in label units, kerning with the previous item included
};

struct Line {
    size_t begin = 0, end = 0;  // items [begin, end)
    float width = 0.0f;         // without trailing spaces
    float maxSize = 0.0f;
};

bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000;
}

// Without a callback, or when it returns zero or less, the sprite is square.
float SpriteWidth(const Item& it, const TextLayout::SpriteAspect& aspect) {
    const float a = aspect ? aspect(it.sprite) : 1.0f;
    return it.size * (a > 0 ? a : 1.0f);
}

std::vector<Item> Flatten(Font& font, const std::vector<TextRun>& runs,
                          const TextLayout::SpriteAspect& aspect) {
    std::vector<Item> items;
    for (const TextRun& run : runs) {
        if (run.sprite >= 0) {
            Item it;
            it.sprite = run.sprite;
            it.size = run.size;
            it.color = run.color;
            // The extra 5% of the size is a gap after the sprite: size 40 with aspect 1.5 advances
            // 60 + 2 = 62, while the quad is drawn 60 wide.
            it.advance = SpriteWidth(it, aspect) + run.size * 0.05f;
            items.push_back(it);
        }
        for (char32_t cp : Font::DecodeUtf8(run.text)) {
            // Dropping the carriage return makes a CR LF pair count as one break.
            if (cp == U'\r') continue;
            if (cp == U'\n') {
                // The break is an item of its own and carries the run's size, so an empty line
                // still gets that run's height.
                Item br;
                br.size = run.size;
                br.breakAfter = true;
                items.push_back(br);
                continue;
            }
            Item it;
            it.cp = cp;
            it.size = run.size;
            it.color = run.color;
            const float s = run.size / Font::kBakeSize;
            it.advance = font.GetGlyph(cp).advance * s;
            // Kerning applies only between two neighbouring characters, also across a run
            // boundary, where the new run's size scales it. A sprite or break in between cancels
            // it.
            if (!items.empty() && items.back().sprite < 0 && items.back().cp &&
                !items.back().breakAfter)
                it.advance += font.Kerning(items.back().cp, cp) * s;
            items.push_back(it);
        }
        if (run.lineBreak) {
            Item br;
            br.size = run.size;
            br.breakAfter = true;
            items.push_back(br);
        }
    }
    return items;
}

// Trailing spaces and the break item are left out, so they don't shift centred or right-aligned
// lines.
float VisibleWidth(const std::vector<Item>& items, size_t begin, size_t end) {
    while (end > begin && (IsSpace(items[end - 1].cp) || items[end - 1].breakAfter)) --end;
    float w = 0.0f;
    for (size_t i = begin; i < end; ++i) w += items[i].advance;
    return w;
}

// Greedy line filling. With advances of 10 and a width of 45, "aa bb" reaches 40 after the first
// b; the second would make 50, so the line closes after the space with visible width 20 and "bb"
// starts the next one.
std::vector<Line> BreakLines(const std::vector<Item>& items, float maxWidth, bool wrap) {
    std::vector<Line> lines;
    size_t start = 0;
    float width = 0.0f;
    // The maximum value means that the current line has no space to break at yet.
    size_t lastSpace = std::numeric_limits<size_t>::max();
    auto close = [&](size_t end, size_t next) {
        Line l;
        l.begin = start;
        l.end = end;
        l.width = VisibleWidth(items, start, end);
        for (size_t i = start; i < end; ++i) l.maxSize = std::max(l.maxSize, items[i].size);
        if (l.maxSize == 0 && end > start) l.maxSize = items[start].size;
        lines.push_back(l);
        start = next;
        width = 0.0f;
        for (size_t i = start; i < next; ++i) width += items[i].advance;
        lastSpace = std::numeric_limits<size_t>::max();
    };
    for (size_t i = 0; i < items.size(); ++i) {
        const Item& it = items[i];
        if (it.breakAfter) {
            close(i + 1, i + 1);
            continue;
        }
        // Spaces never start a wrap; they may hang past the edge. Requiring i > start keeps at
        // least one item on each line, even when the box is narrower than a single glyph.
        if (wrap && !IsSpace(it.cp) && width + it.advance > maxWidth && i > start) {
            if (lastSpace != std::numeric_limits<size_t>::max()) {
                // Break after the last space; the word that didn't fit starts the next line.
                const size_t next = lastSpace + 1;
                close(next, next);
                // The items already passed since that space now belong to the new line, so their
                // advances are counted again. Item i itself is added further down.
                for (size_t k = start; k < i; ++k) width += items[k].advance;
            } else {
                close(i, i);
            }
        }
        if (IsSpace(it.cp)) lastSpace = i;
        width += it.advance;
    }
    // Closes the unfinished last line. Text that ends in a break gets no extra empty line, since
    // the break has already closed its own.
    if (start < items.size() || lines.empty()) close(items.size(), items.size());
    return lines;
}

// Font metrics are in units of the bake size, so they scale by size / kBakeSize. The fallback size
// steps in when no item on the line has a positive size.
float LineHeight(const Font& font, const Line& l, float fallbackSize, float lineSpacing) {
    const float size = l.maxSize > 0 ? l.maxSize : fallbackSize;
    return font.lineHeight() * size / Font::kBakeSize * lineSpacing;
}
}  // namespace

std::vector<TextQuad> TextLayout::Build(Font& font, const std::vector<TextRun>& runs,
                                        const Rect& box, TextAnchor alignment, float lineSpacing,
                                        bool wrap, const SpriteAspect& spriteAspect) {
    std::vector<TextQuad> quads;
    const std::vector<Item> items = Flatten(font, runs, spriteAspect);
    if (items.empty()) return quads;
    const std::vector<Line> lines = BreakLines(items, box.width, wrap);
    const float fallback = runs.empty() ? 40.0f : runs.front().size;

    float total = 0.0f;
    for (const Line& l : lines) total += LineHeight(font, l, fallback, lineSpacing);
    // Relies on the order of TextAnchor, three columns per row: MiddleRight is 5, which gives row
    // 1 and column 2.
    const int a = static_cast<int>(alignment);
    const int row = a / 3,
              col = a % 3;  // row 0 upper, 1 middle, 2 lower; col 0 left, 1 centre, 2 right
    // y points up, so this is the upper edge of the block and each line moves it down. A total
    // height of 120 centred on y 0 starts at 60.
    float top = row == 0   ? box.yMax()
                : row == 1 ? box.center().y + total * 0.5f
                           : box.yMin() + total;

    for (const Line& l : lines) {
        const float lh = LineHeight(font, l, fallback, lineSpacing);
        const float size = l.maxSize > 0 ? l.maxSize : fallback;
        // The baseline sits one ascent below the line's top (the extra spacing shared above and
        // below).
        const float baseline = top - (lh - (font.lineHeight() * size / Font::kBakeSize)) * 0.5f -
                               font.ascent() * size / Font::kBakeSize;
        float x = col == 0   ? box.xMin()
                  : col == 1 ? box.center().x - l.width * 0.5f
                             : box.xMax() - l.width;
        for (size_t i = l.begin; i < l.end; ++i) {
            const Item& it = items[i];
            // Break items have no glyph and an advance of 0.
            if (it.breakAfter) continue;
            if (it.sprite >= 0) {
                TextQuad q;
                q.sprite = it.sprite;
                q.color = it.color;
                // Sprites stand on the baseline, dipping a little like the letters' descent.
                const float h = it.size;
                q.rect = Rect(x, baseline + font.descent() * it.size / Font::kBakeSize * 0.5f,
                              SpriteWidth(it, spriteAspect), h);
                quads.push_back(q);
            } else {
                const Glyph& g = font.GetGlyph(it.cp);
                if (g.visible) {
                    const float s = it.size / Font::kBakeSize;
                    // Recovers the kerning that was folded into the advance. With a glyph advance
                    // of 20 and kerning of -2 the item advances 18: the glyph is drawn 2 to the
                    // left and the next one starts at x + 18.
                    const float kern =
                        it.advance - g.advance * s;  // kerning moves the glyph itself
                    TextQuad q;
                    q.uv = g.uv;
                    q.color = it.color;
                    q.rect = Rect(x + kern + g.box.x * s, baseline + g.box.y * s, g.box.width * s,
                                  g.box.height * s);
                    quads.push_back(q);
                }
            }
            // Runs for invisible glyphs too, so spaces still take up room.
            x += it.advance;
        }
        top -= lh;
    }
    return quads;
}

Vector2 TextLayout::PreferredSize(Font& font, const std::vector<TextRun>& runs, float lineSpacing,
                                  const SpriteAspect& spriteAspect) {
    const std::vector<Item> items = Flatten(font, runs, spriteAspect);
    if (items.empty()) return Vector2(0.0f);
    // With wrapping off only forced breaks end a line, so the width passed here has no effect.
    const std::vector<Line> lines = BreakLines(items, std::numeric_limits<float>::max(), false);
    const float fallback = runs.empty() ? 40.0f : runs.front().size;
    Vector2 size(0.0f);
    for (const Line& l : lines) {
        size.x = std::max(size.x, l.width);
        size.y += LineHeight(font, l, fallback, lineSpacing);
    }
    return size;
}
