#include "engine/core/Resources.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

Resources::Resources(std::string root) : m_root(std::move(root)) {}

std::string Resources::DefaultRoot() {
    if (const char* env = std::getenv("DEALWICK_RESOURCES"); env && *env) return env;
#ifdef DW_RESOURCE_DIR
    return DW_RESOURCE_DIR;
#else
    return "content/resources";
#endif
}

std::optional<std::string> Resources::LoadText(const std::string& path) const {
    if (auto it = m_texts.find(path); it != m_texts.end()) return it->second;
    // A resource path is a name inside the folder, never a way out of it.
    const fs::path rel(path);
    if (rel.is_absolute()) return std::nullopt;
    for (const auto& part : rel)
        if (part == "..") return std::nullopt;
    for (const char* ext : {".txt", "", ".tag", ".json"}) {
        const fs::path file = fs::path(m_root) / (path + ext);
        std::error_code ec;
        if (!fs::is_regular_file(file, ec)) continue;
        std::ifstream in(file, std::ios::binary);
        std::ostringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    return std::nullopt;
}

void Resources::RegisterText(const std::string& path, std::string text) { m_texts[path] = std::move(text); }
