#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace Zev {

class TagDir;

/// Common base of the tag format's directories and lines, and the format's text rules.
class TagNode {
public:
    /// Which kind of node this is.
    enum class TagNodeType : int { TYPE_TAGLINE = 0, TYPE_TAGDIR = 1 };

    virtual ~TagNode() = default;
    TagNode(const TagNode&) = delete;
    TagNode& operator=(const TagNode&) = delete;

    /// Line or directory.
    TagNodeType m_type;
    /// The node's name (empty at construction).
    std::string m_name;
    /// The directory holding the node; nullptr for a file's root.
    TagDir* m_parent = nullptr;

    /// Tab, space and every character code below 31.
    static bool IsWhiteSpace(char c);
    /// A non-empty run of A-Z, a-z, 0-9, '-' and '_'.
    static bool IsValidTagName(std::string_view name);
    /// The line cut at its first comment ("//" or "#") outside double quotes, trimmed.
    static std::string CleanString(std::string_view line);
    /// The tokens of a line, cleaning it first.
    static std::vector<std::string> TokenizeLine(std::string_view raw);
    /// Takes the next line off the front of `data` (and the run of line breaks after it);
    /// false when nothing is left.
    static bool GetLine(std::string_view& data, std::string_view& line);
    /// Whether the next character of `data` other than white space and line breaks is '{'.
    static bool FindBeginBracket(std::string_view data);
    /// Digits, '-', '.', 'E', 'e' and 'f': the characters of a number in a vector value.
    static bool IsFloatChar(char c);

protected:
    explicit TagNode(TagNodeType type) : m_type(type) {}
};

}  // namespace Zev
