/*
 * Turns tag text from a file, a text resource or a string into the tree under m_root. The loaders
 * empty the root first, then hand whatever text they found to LoadFromData, which runs the parser
 * and keeps the reason for a failure in m_error. Those that know a name pass the outcome through
 * Report for logging.
 */
#include "game/services/TagFile.h"

#include <fstream>
#include <sstream>
#include <string_view>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/FileText.h"

namespace Zev {

namespace {

// Text editors may start a file with a byte-order mark; the header would not be a name then.
std::string_view WithoutBom(std::string_view s) {
    if (s.size() >= 3 && s.substr(0, 3) == "\xEF\xBB\xBF") s.remove_prefix(3);
    return s;
}

// Hands the result back so a loader can return it directly. A text without its closing brace still
// counts as loaded, with a warning.
int Report(int result, const TagFile& file, const std::string& name) {
    if (result != 0)
        Debug::LogWarning("tag file \"" + name + "\" is not loaded: " + file.m_error);
    else if (!file.m_root->m_closed)
        // The parser takes the end of the text for the missing braces; what followed is lost.
        Debug::LogWarning("tag file \"" + name +
                          "\" ends before its closing brace (was it cut short?)");
    return result;
}

}  // namespace

TagFile::TagFile() : m_root(std::make_unique<TagDir>("TagFile")) {}

int TagFile::LoadFromData(const std::string& data, bool /*bOkToFail*/, bool /*bAbsolute*/) {
    m_root->Clear();
    // Clear leaves the attribute alone and the parser sets one only for a two-token header, so an
    // earlier load's attribute would otherwise survive.
    m_root->m_attribute.reset();
    m_error.clear();
    std::string_view text = WithoutBom(data);
    // The text ends at a NUL.
    if (const size_t nul = text.find('\0'); nul != std::string_view::npos)
        text = text.substr(0, nul);
    if (m_root->Parse(text, &m_error)) return 0;
    // The parser gives a reason only for nesting that is too deep.
    if (m_error.empty()) m_error = "the text breaks the tag format";
    return 1;
}

int TagFile::Load(const std::string& fileName, bool bOkToFail, bool bAbsolute) {
    m_root->Clear();
    std::string why;
    const auto text = FileText::Read(fileName, FileText::RESOURCE_LIMIT, why);
    if (!text) {
        // The missing file is told apart by this exact wording, which must match what FileText
        // reports.
        if (why != "no such file") Debug::LogWarning("tag file \"" + fileName + "\" " + why);
        return 1;
    }
    return Report(LoadFromData(*text, bOkToFail, bAbsolute), *this, fileName);
}

int TagFile::LoadResource(const std::string& fileName, bool bOkToFail, bool bAbsolute) {
    m_root->Clear();
    if (!Engine::HasCurrent()) return 1;
    const auto text = Engine::Get().resources().LoadText(fileName);
    if (!text) {
        if (!bOkToFail) Debug::LogWarning("tag file \"" + fileName + "\" is missing");
        return 1;
    }
    return Report(LoadResource(text, bOkToFail, bAbsolute), *this, fileName);
}

// An absent resource leaves an empty tree and logs nothing here.
int TagFile::LoadResource(const std::optional<std::string>& resource, bool bOkToFail,
                          bool bAbsolute) {
    m_root->Clear();
    if (!resource) return 1;
    return LoadFromData(*resource, bOkToFail, bAbsolute);
}

}  // namespace Zev
