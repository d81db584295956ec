/*
 * Converts between the text values of a tag line and typed values. The readers check the index,
 * set the result to a default and then parse, so a caller gets a defined value even when the
 * answer is false. Vectors, colours and quaternions share ReadVector, which picks numbers out of
 * one bracketed value. The AddTag methods write forms that these readers accept, and ToString
 * joins them into a line.
 */
#include "game/services/TagLine.h"

#include <charconv>
#include <cmath>
#include <string_view>
#include <system_error>

#include <fmt/format.h>

namespace Zev {

namespace {

// Folds ASCII letters only, so the result does not depend on the locale.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) {
            return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// The whole text must be the number; a leading '+' is allowed as most readers accept it.
template <class T>
bool ParseWhole(std::string_view s, T& out) {
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return false;
    T v{};
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // Trailing text and overflow both fail, and out is then left alone: "12x" is refused, and
    // "3000000000" is refused for int32_t but fits uint32_t.
    if (ec != std::errc() || end != s.data() + s.size()) return false;
    out = v;
    return true;
}

// A float, with an optional 'f' suffix as authors write it in code.
bool ParseFloat(std::string_view s, float& out) {
    // The length test keeps a lone "f" from becoming an empty text; "1.5f" is read as 1.5.
    if (s.size() > 1 && s.back() == 'f') s.remove_suffix(1);
    return ParseWhole(s, out);
}

}  // namespace

TagLine::TagLine(std::string name) : TagNode(TagNodeType::TYPE_TAGLINE) {
    m_name = std::move(name);
}

std::string TagLine::GetOrgArg(int argc) const {
    if (argc < 0 || argc >= Count()) return {};
    return m_tags[static_cast<size_t>(argc)];
}

bool TagLine::GetArgString(int argc, std::string& ret) const {
    ret.clear();
    if (argc < 0 || argc >= Count()) return false;
    const std::string& v = m_tags[static_cast<size_t>(argc)];
    if (v.empty()) return false;
    // Two characters are needed, or a single quote mark would count as both ends. A value of just
    // two quotes gives an empty text and true, unlike an empty value, which fails.
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"')
        ret = v.substr(1, v.size() - 2);
    else
        ret = v;
    return true;
}

bool TagLine::GetArgInt(int argc, int32_t& ret) const {
    ret = 0;
    if (argc < 0 || argc >= Count()) return false;
    return ParseWhole(std::string_view(m_tags[static_cast<size_t>(argc)]), ret);
}

bool TagLine::GetArgDword(int argc, uint32_t& ret) const {
    ret = 0;
    if (argc < 0 || argc >= Count()) return false;
    return ParseWhole(std::string_view(m_tags[static_cast<size_t>(argc)]), ret);
}

bool TagLine::GetArgInt64(int argc, int64_t& ret) const {
    ret = 0;
    if (argc < 0 || argc >= Count()) return false;
    return ParseWhole(std::string_view(m_tags[static_cast<size_t>(argc)]), ret);
}

bool TagLine::GetArgFloat(int argc, float& ret) const {
    ret = 0.0f;
    if (argc < 0 || argc >= Count()) return false;
    return ParseFloat(m_tags[static_cast<size_t>(argc)], ret);
}

bool TagLine::GetArgBool(int argc, bool& ret) const {
    ret = false;
    if (argc < 0 || argc >= Count()) return false;
    const std::string& v = m_tags[static_cast<size_t>(argc)];
    if (v.empty()) return false;
    // The words match in any case, but the first-letter tests want a capital: "yes" and "Y" are
    // true, "y" is not recognised. Only the first digit counts, so "10" is true as well.
    if (EqualsNoCase(v, "TRUE") || EqualsNoCase(v, "YES") || v[0] == '1' || v[0] == 'Y') {
        ret = true;
        return true;
    }
    // ret is false here either way; the answer tells a written "no" from a value that is no flag
    // at all.
    return EqualsNoCase(v, "FALSE") || EqualsNoCase(v, "NO") || v[0] == '0' || v[0] == 'N';
}

// Numbers may be parted by white space, commas or both, so "[1, 2]" and "(1 2)" read alike. count
// must not exceed 4, the size of the local buffer.
bool TagLine::ReadVector(int argc, float* out, int count) const {
    if (argc < 0 || argc >= Count()) return false;
    const std::string& v = m_tags[static_cast<size_t>(argc)];
    if (v.size() < 2 || (v.front() != '(' && v.front() != '[') ||
        (v.back() != ')' && v.back() != ']'))
        return false;
    auto separator = [](char c) { return IsWhiteSpace(c) || c == ','; };
    size_t i = 1;
    float numbers[4] = {};
    for (int k = 0; k < count; ++k) {
        while (i < v.size() && separator(v[i])) ++i;
        const size_t start = i;
        while (i < v.size() && v[i] != ')' && v[i] != ']' && IsFloatChar(v[i])) ++i;
        // Too few numbers end here, before out is written, so the caller's defaults stay: "[1 2]"
        // read as three numbers changes nothing.
        if (i == start) return false;
        // A run of number characters that is no number reads as 0 and is not an error.
        if (!ParseFloat(std::string_view(v).substr(start, i - start), numbers[k]))
            numbers[k] = 0.0f;
    }
    while (i < v.size() && separator(v[i])) ++i;
    // Copied before the closing check, so a value with too many numbers still delivers the first
    // ones: "[1 2 3]" read as two gives 1 and 2 and answers false.
    for (int k = 0; k < count; ++k) out[k] = numbers[k];
    return i < v.size() && (v[i] == ')' || v[i] == ']');
}

bool TagLine::GetArgVector2(int argc, Vector2& ret) const {
    ret = Vector2(0.0f);
    float n[2] = {};
    const bool ok = ReadVector(argc, n, 2);
    ret = Vector2(n[0], n[1]);
    return ok;
}

bool TagLine::GetArgVector3(int argc, Vector3& ret) const {
    ret = Vector3(0.0f);
    float n[3] = {};
    const bool ok = ReadVector(argc, n, 3);
    ret = Vector3(n[0], n[1], n[2]);
    return ok;
}

bool TagLine::GetArgColor(int argc, Color& ret, bool bForceFloat) const {
    ret = Color::White();
    // Opaque white remains when the read fails early, as it does for a colour written without
    // alpha.
    float n[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    const bool ok = ReadVector(argc, n, 4);
    // Colours may be written as 0..255 or 0..1; any channel above 1 says which.
    if (!bForceFloat && (n[0] > 1.0f || n[1] > 1.0f || n[2] > 1.0f || n[3] > 1.0f))
        for (float& c : n) c *= 0.003921569f;
    // The scale is about 1/255 and applies to all four channels together: "[255 128 0 255]"
    // becomes roughly 1, 0.502, 0, 1, but in "[1 0 0 255]" the red also shrinks to about 0.004.
    ret = Color(n[0], n[1], n[2], n[3]);
    return ok;
}

bool TagLine::GetArgRawFloatColor(int argc, Color& ret) const {
    return GetArgColor(argc, ret, false);
}

bool TagLine::GetArgQuaternion(int argc, Quaternion& ret, bool bNormalized) const {
    ret = Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
    // The identity in file order, x, y, z, w, kept when the value cannot be read.
    float n[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    const bool ok = ReadVector(argc, n, 4);
    if (bNormalized) {
        const float len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2] + n[3] * n[3]);
        // A zero quaternion has no direction; dividing would give NaNs.
        if (len > 0.0f)
            for (float& c : n) c /= len;
    }
    ret = Quaternion(n[3], n[0], n[1], n[2]);  // glm takes w first
    return ok;
}

bool TagLine::GetArgInt2(int /*argc*/, glm::ivec2& ret) const {
    ret = glm::ivec2(0);
    return false;
}

bool TagLine::GetArgWord(int /*argc*/, uint16_t& ret) const {
    ret = 0;
    return false;
}

// Text with spaces needs the quotes to come back as one value, since the tokenizer splits bare
// text at white space.
void TagLine::AddTag(const std::string& tag, bool bAddQuotes) {
    m_tags.push_back(bAddQuotes ? fmt::format("\"{}\"", tag) : tag);
}

void TagLine::AddTagInt(int32_t v) {
    m_tags.push_back(fmt::format("{}", v));
}

void TagLine::AddTagDword(uint32_t v) {
    m_tags.push_back(fmt::format("{}", v));
}

void TagLine::AddTagFloat(float v) {
    // Writes the shortest digits that read back as the same float, so 0.1f becomes "0.1".
    m_tags.push_back(fmt::format("{}", v));
}

void TagLine::AddTagBool(bool v) {
    m_tags.emplace_back(v ? "1" : "0");
}

void TagLine::AddTagVector2(const Vector2& v) {
    // The brackets keep the components together as a single token when the line is read again.
    m_tags.push_back(fmt::format("[{} {}]", v.x, v.y));
}

void TagLine::AddTagInt2(int x, int y) {
    m_tags.push_back(fmt::format("[{} {}]", x, y));
}

void TagLine::AddTagVector3(const Vector3& v) {
    m_tags.push_back(fmt::format("[{} {} {}]", v.x, v.y, v.z));
}

void TagLine::AddTagInt3(int x, int y, int z) {
    m_tags.push_back(fmt::format("[{} {} {}]", x, y, z));
}

void TagLine::AddTagColor(const Color& c) {
    m_tags.push_back(fmt::format("[{} {} {} {}]", c.r, c.g, c.b, c.a));
}

void TagLine::AddTagQuaternion(const Quaternion& q) {
    // Writes w last to match GetArgQuaternion, although the constructor takes it first.
    m_tags.push_back(fmt::format("[{} {} {} {}]", q.x, q.y, q.z, q.w));
}

void TagLine::ToString(std::string& out) const {
    out = m_name;
    for (const std::string& t : m_tags) {
        out += ' ';
        out += t;
    }
}

}  // namespace Zev
