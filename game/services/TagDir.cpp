#include "game/services/TagDir.h"

namespace Zev {

namespace {

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    auto lower = [](char c) {
        return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    };
    for (size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

bool AttributeMatches(const TagDir& d, const std::optional<std::string>& attr) {
    if (!attr) return true;
    return d.m_attribute && EqualsNoCase(*d.m_attribute, *attr);
}

}  // namespace

TagDir::TagDir(std::string name) : TagNode(TagNodeType::TYPE_TAGDIR) {
    m_name = std::move(name);
}

TagLine* TagDir::GetTag(const std::string& name) const {
    for (TagLine* l : m_lines)
        if (l->m_name == name) return l;
    return nullptr;
}

TagDir* TagDir::GetDir(const std::string& path, const std::optional<std::string>& attr) {
    std::string_view rest(path);
    if (const size_t nul = rest.find('\0'); nul != std::string_view::npos)
        rest = rest.substr(0, nul);
    TagDir* d = this;
    while (!rest.empty()) {
        const size_t sep = rest.find_first_of("/\\");
        const std::string_view part = rest.substr(0, sep);
        const bool last = sep == std::string_view::npos;
        rest = last ? std::string_view() : rest.substr(sep + 1);
        TagDir* next = nullptr;
        for (TagDir* sub : d->m_dirs) {
            if (!EqualsNoCase(sub->m_name, part)) continue;
            if (!last || AttributeMatches(*sub, attr)) {
                next = sub;
                break;
            }
        }
        if (!next) return nullptr;
        if (last) return next;
        d = next;
    }
    // An empty path, or one that ends with a separator, names the directory reached.
    return AttributeMatches(*d, attr) ? d : nullptr;
}

TagLine* TagDir::AddLine(const std::string& lineStr) {
    auto line = std::make_unique<TagLine>(lineStr);
    line->m_parent = this;
    TagLine* raw = line.get();
    m_lines.push_back(raw);
    m_nodes.push_back(std::move(line));
    return raw;
}

TagDir* TagDir::AddDir(const std::string& dirStr) {
    auto dir = std::make_unique<TagDir>(dirStr);
    dir->m_parent = this;
    TagDir* raw = dir.get();
    m_dirs.push_back(raw);
    m_nodes.push_back(std::move(dir));
    return raw;
}

TagDir* TagDir::AddDir(const std::string& dirStr, const std::string& dirAtt) {
    TagDir* d = AddDir(dirStr);
    d->m_attribute = dirAtt;
    return d;
}

void TagDir::Clear() {
    m_lines.clear();
    m_dirs.clear();
    m_nodes.clear();
    m_closed = false;
}

bool TagDir::Parse(std::string_view& data, std::string* why, int depth) {
    if (depth > MAX_DEPTH) {
        if (why) *why = "directories nested deeper than " + std::to_string(MAX_DEPTH) + " levels";
        return false;
    }
    std::string_view line;
    // The header: one or two tokens, a valid name first.
    if (!GetLine(data, line) || line.empty()) return false;
    const std::vector<std::string> header = TokenizeLine(line);
    if (header.empty() || header.size() > 2 || !IsValidTagName(header[0])) return false;
    m_name = header[0];
    if (header.size() == 2) m_attribute = header[1];

    // Blank lines, then the opening brace.
    std::string cleaned;
    do {
        if (!GetLine(data, line)) return false;
        cleaned = CleanString(line);
    } while (cleaned.empty());
    if (cleaned.front() != '{') return false;

    // The items, until the closing brace or the end of the text.
    while (!data.empty()) {
        const std::string_view before = data;
        GetLine(data, line);
        cleaned = CleanString(line);
        if (cleaned.empty()) continue;
        if (cleaned.front() == '}') {
            m_closed = true;
            return true;
        }
        std::vector<std::string> tokens = TokenizeLine(cleaned);
        // Looked ahead only for a possible header: every line looking past a long run of blank
        // lines would make reading a file quadratic in its length.
        if (IsValidTagName(tokens[0]) && FindBeginBracket(data)) {
            // The line is the header of a nested directory: read it again from there.
            data = before;
            auto sub = std::make_unique<TagDir>();
            sub->m_parent = this;
            if (!sub->Parse(data, why, depth + 1)) return false;
            m_dirs.push_back(sub.get());
            m_nodes.push_back(std::move(sub));
            continue;
        }
        auto tag = std::make_unique<TagLine>(tokens[0]);
        tag->m_parent = this;
        tag->m_tags.assign(tokens.begin() + 1, tokens.end());
        m_lines.push_back(tag.get());
        m_nodes.push_back(std::move(tag));
    }
    return true;
}

}  // namespace Zev
