/*
 * Turns text with tags into a flat list of spans in one pass from left to right. Parse keeps one
 * stack of colours and one of sizes, whose tops give the look of the span being gathered; an
 * opening tag pushes, a closing tag pops. The span is closed when a line ends, a sprite comes in
 * or the look changes. Runs feeds Parse the label's own text, colour and size, and PlainText joins
 * the resulting spans again.
 */
#include "engine/ui/RichText.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The length check keeps a single quote character from counting as both ends. Unmatched quotes
// stay in, so the parsers after it reject the value.
std::string_view Unquote(std::string_view s) {
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
        return s.substr(1, s.size() - 2);
    return s;
}

// True only when the whole string is a number, so "12px" fails. strtof needs a terminated string,
// hence the copy, and it also reads "inf", which the caller has to rule out.
bool ParseFloat(std::string_view s, float& out) {
    if (s.empty()) return false;
    std::string tmp(s);
    char* end = nullptr;
    out = std::strtof(tmp.c_str(), &end);
    return end == tmp.c_str() + tmp.size();
}

bool ParseInt(std::string_view s, int& out) {
    if (s.empty()) return false;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

bool RichText::ParseColor(std::string_view s, Color& out) {
    s = Unquote(s);
    if (!s.empty() && s.front() == '#') {
        s.remove_prefix(1);
        int v[8] = {};
        // Bad digits stop here; of a longer string only the first eight are looked at, and the
        // length tests below turn it down.
        for (size_t i = 0; i < s.size() && i < 8; ++i)
            if ((v[i] = Hex(s[i])) < 0) return false;
        if (s.size() == 6 || s.size() == 8) {
            out = Color::FromBytes(static_cast<uint8_t>(v[0] * 16 + v[1]),
                                   static_cast<uint8_t>(v[2] * 16 + v[3]),
                                   static_cast<uint8_t>(v[4] * 16 + v[5]),
                                   s.size() == 8 ? static_cast<uint8_t>(v[6] * 16 + v[7]) : 255);
            return true;
        }
        // One digit stands for two equal ones: A is 10, and 10 * 17 = 170 = 0xAA.
        if (s.size() == 3 || s.size() == 4) {
            out = Color::FromBytes(static_cast<uint8_t>(v[0] * 17), static_cast<uint8_t>(v[1] * 17),
                                   static_cast<uint8_t>(v[2] * 17),
                                   s.size() == 4 ? static_cast<uint8_t>(v[3] * 17) : 255);
            return true;
        }
        return false;
    }
    const std::string n = Lower(s);
    struct Named {
        const char* name;
        Color c;
    };
    static const Named names[] = {
        {"white", Color(1, 1, 1)},         {"black", Color(0, 0, 0)},
        {"red", Color(1, 0, 0)},           {"green", Color(0, 1, 0)},
        {"blue", Color(0, 0, 1)},          {"yellow", Color(1, 0.92f, 0.016f)},
        {"orange", Color(1, 0.5f, 0)},     {"purple", Color(0.63f, 0.13f, 0.94f)},
        {"grey", Color(0.5f, 0.5f, 0.5f)}, {"gray", Color(0.5f, 0.5f, 0.5f)}};
    for (const Named& e : names)
        if (n == e.name) {
            out = e.c;
            return true;
        }
    return false;
}

std::vector<TextRun> RichText::Parse(std::string_view text, Color baseColor, float baseSize) {
    std::vector<TextRun> runs;
    // The base values at the bottom are never popped, so back() and front() stay valid.
    std::vector<Color> colors{baseColor};
    std::vector<float> sizes{baseSize};
    TextRun cur{"", baseColor, baseSize, -1, false};
    auto flush = [&](bool lineBreak) {
        cur.lineBreak = lineBreak;
        // An empty span is kept only for its line break, so blank lines survive.
        if (!cur.text.empty() || lineBreak) runs.push_back(cur);
        cur = TextRun{"", colors.back(), sizes.back(), -1, false};
    };
    // Starts a new span when the look changes, so each span has one colour and size.
    auto restyle = [&] {
        if (cur.color == colors.back() && cur.size == sizes.back()) return;
        flush(false);
    };

    for (size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (ch == '\n') {
            flush(true);
            continue;
        }
        if (ch != '<') {
            cur.text += ch;
            continue;
        }
        const size_t close = text.find('>', i + 1);
        if (close == std::string_view::npos) {
            cur.text += ch;
            continue;
        }
        const std::string_view body = text.substr(i + 1, close - i - 1);
        const size_t eq = body.find('=');
        const std::string name = Lower(body.substr(0, eq));
        const std::string_view value =
            eq == std::string_view::npos ? std::string_view() : Unquote(body.substr(eq + 1));
        bool known = true;
        if (name == "size" && !value.empty()) {
            float v = 0;
            const bool percent = value.back() == '%';
            const bool read =
                ParseFloat(percent ? value.substr(0, value.size() - 1) : value, v) && v >= 0;
            // A percentage is of the base size, not of the enclosing tag: with base 40, a 50%
            // inside another 50% is still 20.
            const float size = percent ? sizes.front() * v / 100.0f : v;
            // "1e99" or a percent that overflows reads as infinity, which no layout can place.
            if (read && std::isfinite(size)) {
                sizes.push_back(size);
                restyle();
            } else {
                known = false;
            }
        } else if (name == "/size") {
            // A closing tag too many is swallowed without effect.
            if (sizes.size() > 1) sizes.pop_back();
            restyle();
        } else if (name == "color" && !value.empty()) {
            Color c;
            if (ParseColor(value, c)) {
                colors.push_back(c);
                restyle();
            } else {
                known = false;
            }
        } else if (name == "/color") {
            if (colors.size() > 1) colors.pop_back();
            restyle();
        } else if (name == "sprite" || name == "sprite index") {
            int idx = -1;
            if (ParseInt(value, idx) && idx >= 0) {
                // Text before the sprite goes out first to keep the order; the sprite then gets a
                // span of its own with empty text.
                flush(false);
                runs.push_back(TextRun{"", colors.back(), sizes.back(), idx, false});
            } else {
                known = false;
            }
        } else if (name == "br") {
            flush(true);
        } else {
            known = false;
        }
        // Only the '<' is consumed, so a real tag further on still counts: in "a < b <br>" the
        // first '<' pairs with the last '>', fails as a tag, and the scan then finds <br>.
        if (!known) {
            cur.text += ch;  // not a tag we know: the '<' is text, the rest follows as text too
            continue;
        }
        i = close;
    }
    // Text that ends in a line feed adds no empty span here.
    flush(false);
    return runs;
}

std::vector<TextRun> RichText::Runs() const {
    return Parse(text, color, fontSize);
}

std::string RichText::PlainText() const {
    std::string out;
    for (const TextRun& r : Runs()) {
        out += r.text;
        if (r.lineBreak) out += '\n';
    }
    return out;
}
