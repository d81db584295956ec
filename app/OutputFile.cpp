/*
 * Looks at the folder, then at the path itself, without creating or opening anything, and words
 * the first obstacle met.
 */
#include "app/OutputFile.h"

#include <unistd.h>

#include <filesystem>

std::string WhyNotWritable(const std::string& path) {
    namespace fs = std::filesystem;
    const fs::path file(path);
    // A bare name such as "run.mp4" has no parent, so the current folder is checked.
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return "its folder does not exist";
    if (fs::is_directory(file, ec)) return "it is a folder";
    if (::access(folder.c_str(), W_OK) != 0) return "its folder is not writable";
    if (fs::exists(file, ec) && ::access(file.c_str(), W_OK) != 0) return "it is not writable";
    return "";
}
