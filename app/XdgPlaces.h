#pragma once
#include <functional>
#include <string>

/// Where the game keeps its files on a desktop, after the XDG base directories: the preference
/// store in $XDG_DATA_HOME/dealwick3d, what happened (analytics) in $XDG_STATE_HOME/dealwick3d,
/// the player's screenshots in the Pictures folder (XDG_PICTURES_DIR, from the environment or
/// xdg-user-dirs' user-dirs.dirs). --data-dir puts all of them in that one folder.
struct XdgPlaces {
    std::string data;
    std::string state;
    std::string pictures;  // the data folder when the user has no Pictures folder

    /// Reads an environment variable ("" when unset).
    using Env = std::function<std::string(const std::string&)>;

    /// The places for a --data-dir option ("" when not given) and an environment; a Pictures
    /// folder counts only when it exists.
    static XdgPlaces Resolve(const std::string& dataDirOption, const Env& env);
    /// The process's own environment.
    static std::string ProcessEnv(const std::string& name);
    /// The Pictures folder a user-dirs.dirs text names ("" when none, or when it is the home
    /// folder itself, which is how xdg-user-dirs says "none").
    static std::string PicturesFromUserDirs(const std::string& text, const std::string& home);
};
