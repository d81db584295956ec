#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/services/TagLine.h"
#include "game/services/TagNode.h"

namespace Zev {

/// A named directory of a tag file: lines and sub-directories in file order. Owns its children.
class TagDir : public TagNode {
public:
    /// An empty directory named `name`.
    explicit TagDir(std::string name = "");

    /// The optional attribute from the header line.
    std::optional<std::string> m_attribute;
    /// The lines, in file order.
    std::vector<TagLine*> m_lines;
    /// The sub-directories, in file order.
    std::vector<TagDir*> m_dirs;
    /// Lines and sub-directories together, in file order (they own the nodes).
    std::vector<std::unique_ptr<TagNode>> m_nodes;
    /// Its closing brace was read; false when the text ended first (a file cut short).
    bool m_closed = false;

    /// The first line with exactly this name, or nullptr.
    TagLine* GetTag(const std::string& name) const;
    /// The directory at a path of names ("a/b", case-insensitive), matching the attribute on
    /// the last one when one is given; nullptr when there is none.
    TagDir* GetDir(const std::string& path, const std::optional<std::string>& attr = std::nullopt);
    /// Appends an empty line.
    TagLine* AddLine(const std::string& lineStr);
    /// Appends an empty sub-directory.
    TagDir* AddDir(const std::string& dirStr);
    /// Appends an empty sub-directory with an attribute.
    TagDir* AddDir(const std::string& dirStr, const std::string& dirAtt);
    /// Removes every child.
    void Clear();

    /// Directories nest at most this deep (the root is 1). Each level is a parser call on the
    /// stack, so a deeper text is refused rather than followed.
    static constexpr int MAX_DEPTH = 64;

    /// Reads this directory (header, "{", items, "}") from the front of `data`, leaving the
    /// rest; false when the text breaks the format, with the reason in `why` when given.
    /// `depth` is this directory's level.
    bool Parse(std::string_view& data, std::string* why = nullptr, int depth = 1);
};

}  // namespace Zev
