/*
 * Finds the resource folder and answers lookups from memory first, then from disk. The search
 * builds an ordered list of candidate places, and the first that is a directory becomes the root.
 * Texts read from files are not kept, so each load reads the disk again, while an object built by
 * a maker stays in the shared object map.
 */
#include "engine/core/Resources.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/core/FileText.h"

namespace fs = std::filesystem;

Resources::Resources(std::string root) : m_root(std::move(root)) {}

std::vector<std::string> Resources::SearchPlaces() {
    std::vector<std::string> places;
    if (const char* env = std::getenv("DEALWICK_RESOURCES"); env && *env) places.emplace_back(env);
    // Installed as <prefix>/bin/dealwick beside <prefix>/share/dealwick3d; a build tree links
    // the source's resources to the same place, for every program built there.
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec && exe.has_parent_path())
        places.push_back((exe.parent_path().parent_path() / "share" / "dealwick3d").string());
    const char* xdg = std::getenv("XDG_DATA_DIRS");
    const std::string dirs = xdg && *xdg ? xdg : "/usr/local/share:/usr/share";
    // An entry ends at the next colon or at the end of the string, and stepping past that end
    // stops the loop. With "/a::/b" the entries start at 0, 3 and 4; the empty one at 3 is
    // skipped, and the next start, 7, exceeds the size of 6.
    for (size_t start = 0; start <= dirs.size();) {
        const size_t end = std::min(dirs.find(':', start), dirs.size());
        // Relative entries are ignored, as the data-directory convention says.
        if (end > start && dirs[start] == '/')
            places.push_back((fs::path(dirs.substr(start, end - start)) / "dealwick3d").string());
        start = end + 1;
    }
    return places;
}

std::string Resources::FindRoot(const std::vector<std::string>& places) {
    for (const std::string& place : places) {
        std::error_code ec;
        // The error code overload makes a place that cannot be examined count as no folder instead
        // of throwing.
        if (fs::is_directory(place, ec)) return place;
    }
    return "";
}

std::string Resources::DefaultRoot() {
    return FindRoot(SearchPlaces());
}

std::optional<std::string> Resources::LoadText(const std::string& path) const {
    if (auto it = m_texts.find(path); it != m_texts.end()) return it->second;
    if (m_root.empty()) return std::nullopt;  // no folder was found: only registered texts
    // A resource path is a name inside the folder, never a way out of it.
    const fs::path rel(path);
    if (rel.is_absolute()) return std::nullopt;
    for (const auto& part : rel)
        if (part == "..") return std::nullopt;
    // The order decides between files sharing a name: "menu" tries menu.txt, then menu, menu.tag
    // and menu.json. The first regular file settles it, so one that fails to read ends the search.
    for (const char* ext : {".txt", "", ".tag", ".json"}) {
        const fs::path file = fs::path(m_root) / (path + ext);
        std::error_code ec;
        if (!fs::is_regular_file(file, ec)) continue;
        std::string why;
        if (auto text = FileText::Read(file.string(), FileText::RESOURCE_LIMIT, why)) return text;
        Debug::LogError(fmt::format("the resource {} {}; it is left unread", file.string(), why));
        return std::nullopt;
    }
    return std::nullopt;
}

void Resources::RegisterText(const std::string& path, std::string text) {
    m_texts[path] = std::move(text);
}

// Called when the path has no object yet. The result is stored even if the maker returns a null
// pointer, so later loads find that entry and don't run the maker again.
std::map<std::string, std::any>::iterator Resources::Made(const std::string& path) const {
    const auto maker = m_makers.find(path);
    if (maker == m_makers.end()) return m_objects.end();
    return m_objects.emplace(path, maker->second()).first;
}
