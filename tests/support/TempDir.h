#pragma once
#include <stdlib.h>

#include <cerrno>

#include <filesystem>
#include <string>
#include <system_error>

/// A folder of a test's own under the temporary directory (a fresh name each time), removed with
/// everything in it when this goes, so a run leaves nothing behind.
class TempDir {
public:
    /// Makes `<temp>/<prefix>_XXXXXX`, readable by the owner alone.
    explicit TempDir(const std::string& prefix) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / (prefix + "_XXXXXX")).string();
        if (!::mkdtemp(pattern.data()))
            throw std::filesystem::filesystem_error(
                "cannot make a temporary folder", pattern,
                std::error_code(errno, std::generic_category()));
        m_path = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    /// The folder.
    const std::filesystem::path& path() const { return m_path; }
    /// A path inside it.
    std::filesystem::path operator/(const std::filesystem::path& p) const { return m_path / p; }

private:
    std::filesystem::path m_path;
};
