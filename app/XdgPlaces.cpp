/*
 * Works out the three folders from the option, the environment and the user-dirs.dirs file, in
 * that order of precedence. Resolve reads variables through the Env it is given, so it can run
 * against a made-up environment. It creates no folder.
 */
#include "app/XdgPlaces.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {
// $HOME/<fallback> unless the variable names a place; "" without either.
std::string BaseDir(const XdgPlaces::Env& env, const char* variable, const char* fallback) {
    if (std::string dir = env(variable); !dir.empty()) return dir;
    const std::string home = env("HOME");
    return home.empty() ? "" : home + "/" + fallback;
}
}  // namespace

std::string XdgPlaces::ProcessEnv(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    return value ? value : "";
}

std::string XdgPlaces::PicturesFromUserDirs(const std::string& text, const std::string& home) {
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        const std::string key = "XDG_PICTURES_DIR=\"";
        // The key ends in a quote itself, so the size test stops a line that is only the key from
        // using that quote as its closing one.
        if (line.rfind(key, 0) != 0 || line.size() < key.size() + 1 || line.back() != '"') continue;
        std::string dir = line.substr(key.size(), line.size() - key.size() - 1);
        // The file's only expansion: a leading $HOME.
        if (dir.rfind("$HOME", 0) == 0) dir.replace(0, 5, home);
        // The first well-formed entry decides: an empty or relative one ends the search.
        if (dir.empty() || dir[0] != '/') return "";
        while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
        // "$HOME/" becomes the home path plus a slash, loses the slash above and so counts as
        // none.
        return dir == home ? "" : dir;
    }
    return "";
}

XdgPlaces XdgPlaces::Resolve(const std::string& dataDirOption, const Env& env) {
    if (!dataDirOption.empty()) return {dataDirOption, dataDirOption, dataDirOption};
    XdgPlaces p;
    p.data = BaseDir(env, "XDG_DATA_HOME", ".local/share");
    p.state = BaseDir(env, "XDG_STATE_HOME", ".local/state");
    // Without XDG_DATA_HOME and HOME this is a relative path, under the working folder.
    p.data = p.data.empty() ? ".dealwick3d" : p.data + "/dealwick3d";
    p.state = p.state.empty() ? p.data : p.state + "/dealwick3d";
    const std::string home = env("HOME");
    std::string pictures = env("XDG_PICTURES_DIR");
    if (pictures.empty()) {
        const std::string config = BaseDir(env, "XDG_CONFIG_HOME", ".config");
        // A file that cannot be opened gives empty text, hence no Pictures folder.
        std::ifstream in(config + "/user-dirs.dirs");
        std::ostringstream text;
        text << in.rdbuf();
        pictures = PicturesFromUserDirs(text.str(), home);
    }
    std::error_code ec;
    p.pictures =
        !pictures.empty() && std::filesystem::is_directory(pictures, ec) ? pictures : p.data;
    return p;
}
