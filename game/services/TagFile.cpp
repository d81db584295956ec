#include "game/services/TagFile.h"

#include <fstream>
#include <sstream>
#include <string_view>

#include "engine/core/Engine.h"

namespace Zev {

namespace {

// Text readers drop a byte-order mark; the first header token would not be a name otherwise.
std::string_view WithoutBom(std::string_view s) {
    if (s.size() >= 3 && s.substr(0, 3) == "\xEF\xBB\xBF") s.remove_prefix(3);
    return s;
}

}  // namespace

TagFile::TagFile() : m_root(std::make_unique<TagDir>("TagFile")) {}

int TagFile::LoadFromData(const std::string& data, bool /*bOkToFail*/, bool /*bAbsolute*/) {
    m_root->Clear();
    m_root->m_attribute.reset();
    std::string_view text(data);
    // The text ends at a NUL.
    if (const size_t nul = text.find('\0'); nul != std::string_view::npos)
        text = text.substr(0, nul);
    return m_root->Parse(text) ? 0 : 1;
}

int TagFile::Load(const std::string& fileName, bool bOkToFail, bool bAbsolute) {
    m_root->Clear();
    std::ifstream in(fileName, std::ios::binary);
    if (!in) return 1;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return 1;
    return LoadFromData(std::string(WithoutBom(ss.str())), bOkToFail, bAbsolute);
}

int TagFile::LoadResource(const std::string& fileName, bool bOkToFail, bool bAbsolute) {
    m_root->Clear();
    if (!Engine::HasCurrent()) return 1;
    return LoadResource(Engine::Get().resources().LoadText(fileName), bOkToFail, bAbsolute);
}

int TagFile::LoadResource(const std::optional<std::string>& resource, bool bOkToFail,
                          bool bAbsolute) {
    m_root->Clear();
    if (!resource) return 1;
    return LoadFromData(std::string(WithoutBom(*resource)), bOkToFail, bAbsolute);
}

}  // namespace Zev
