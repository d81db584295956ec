#pragma once
#include <memory>
#include <optional>
#include <string>

#include "game/services/TagDir.h"

namespace Zev {

/// A loaded tag file: one root directory. Loaders answer 0 on success and 1 on failure; the
/// two flags are kept for callers and not used. A leading UTF-8 byte-order mark is dropped by
/// every loader. A file or resource that is there but cannot be parsed is logged once as a
/// warning naming it; a missing one is not (callers fall back quietly, as before).
class TagFile {
public:
    TagFile();

    /// The root directory (named "TagFile" until a load names it).
    std::unique_ptr<TagDir> m_root;
    /// The file's name (empty).
    std::string m_name;
    /// Why the last load failed ("" after a success).
    std::string m_error;

    /// Parses a text (nothing is logged: the reason is in m_error).
    int LoadFromData(const std::string& data, bool bOkToFail = false, bool bAbsolute = false);
    /// Reads a file as UTF-8 text and parses it.
    int Load(const std::string& fileName, bool bOkToFail = false, bool bAbsolute = false);
    /// Parses the text resource at a resource path ("Text/Eng/Menu").
    int LoadResource(const std::string& fileName, bool bOkToFail = false, bool bAbsolute = false);
    /// Parses the text resource at a resource path.
    int LoadResource(const char* fileName, bool bOkToFail = false, bool bAbsolute = false) {
        return LoadResource(std::string(fileName), bOkToFail, bAbsolute);
    }
    /// Parses an already loaded text resource (absent: failure).
    int LoadResource(const std::optional<std::string>& resource, bool bOkToFail, bool bAbsolute);
    /// The root's GetDir.
    TagDir* GetDir(const std::string& path, const std::optional<std::string>& attr = std::nullopt) {
        return m_root->GetDir(path, attr);
    }
};

}  // namespace Zev
