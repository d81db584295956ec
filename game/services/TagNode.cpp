/*
 * Holds the text rules that the tag classes share: what counts as blank, which names are valid,
 * and how text is cut into lines and lines into tokens. GetLine takes a line off the front of the
 * text, CleanString strips its comment and outer blanks, and TokenizeLine splits what remains.
 * FindBeginBracket looks ahead to tell a directory header from an ordinary line.
 */
#include "game/services/TagNode.h"

namespace Zev {

bool TagNode::IsWhiteSpace(char c) {
    // Where char is signed, UTF-8 bytes from 128 up would be negative and pass the u < 31 test
    // without this cast.
    const auto u = static_cast<unsigned char>(c);
    return c == '\t' || c == ' ' || u < 31;
}

bool TagNode::IsValidTagName(std::string_view name) {
    if (name.empty()) return false;
    for (char c : name) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                        (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (!ok) return false;
    }
    return true;
}

std::string TagNode::CleanString(std::string_view line) {
    // Only double quotes protect comment starts; a lone '/' is plain text.
    bool quoted = false;
    size_t end = line.size();
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"') {
            // An unclosed quote protects the rest of the line, so a later '#' stays in the text.
            quoted = !quoted;
        } else if (!quoted &&
                   (c == '#' || (c == '/' && i + 1 < line.size() && line[i + 1] == '/'))) {
            end = i;
            break;
        }
    }
    size_t begin = 0;
    while (begin < end && IsWhiteSpace(line[begin])) ++begin;
    while (end > begin && IsWhiteSpace(line[end - 1])) --end;
    return std::string(line.substr(begin, end - begin));
}

std::vector<std::string> TagNode::TokenizeLine(std::string_view raw) {
    // A cleaned line that is not empty starts with a visible character, so it yields at least one
    // token; TagDir::Parse relies on this when it takes the first.
    const std::string line = CleanString(raw);
    std::vector<std::string> tokens;
    size_t i = 0;
    const size_t n = line.size();
    while (i < n) {
        while (i < n && IsWhiteSpace(line[i])) ++i;
        if (i >= n) break;
        const char first = line[i];
        if (first == '"' || first == '\'') {
            // Quotes are dropped; an unclosed quote runs to the end of the line.
            const size_t close = line.find(first, i + 1);
            const size_t stop = close == std::string::npos ? n : close;
            // The line pos [1 2 3] "a b" gives three tokens: pos, [1 2 3] and a b.
            tokens.push_back(line.substr(i + 1, stop - i - 1));
            i = close == std::string::npos ? n : close + 1;
        } else if (first == '(' || first == '[') {
            // Brackets stay in the token; there is no nesting, the first closer ends it.
            const size_t close = line.find(first == '(' ? ')' : ']', i + 1);
            const size_t stop = close == std::string::npos ? n : close + 1;
            tokens.push_back(line.substr(i, stop - i));
            i = stop;
        } else {
            // Quotes and brackets matter only at the start of a token; inside a bare one they are
            // plain characters.
            size_t stop = i;
            while (stop < n && !IsWhiteSpace(line[stop])) ++stop;
            tokens.push_back(line.substr(i, stop - i));
            i = stop;
        }
    }
    return tokens;
}

bool TagNode::GetLine(std::string_view& data, std::string_view& line) {
    if (data.empty()) {
        line = {};
        return false;
    }
    size_t end = 0;
    while (end < data.size() && data[end] != '\n' && data[end] != '\r') ++end;
    // A view into the caller's text, valid only as long as that text lives.
    line = data.substr(0, end);
    // Any run of line breaks ends one line, so blank lines vanish here.
    while (end < data.size() && (data[end] == '\n' || data[end] == '\r')) ++end;
    // At least one character is taken from text that is not empty, so a loop over GetLine ends.
    data.remove_prefix(end);
    return true;
}

// The view is passed by value, so looking ahead consumes nothing.
bool TagNode::FindBeginBracket(std::string_view data) {
    for (char c : data) {
        if (IsWhiteSpace(c)) continue;  // line breaks are white space too
        return c == '{';
    }
    return false;
}

bool TagNode::IsFloatChar(char c) {
    // The 'f' lets a suffixed number such as "1.5f" stay whole inside a vector.
    return (c >= '0' && c <= '9') || c == '-' || c == '.' || c == 'E' || c == 'e' || c == 'f';
}

}  // namespace Zev
