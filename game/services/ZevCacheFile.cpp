/*
 * Writes the bytes to a ".part" file beside the target and renames it once complete, removing the
 * temporary file when either step fails.
 */
#include "game/services/ZevCacheFile.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/core/Debug.h"

namespace Zev {

bool WriteCacheFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    const std::string temp = path + ".part";
    {
        // The inner scope closes the stream before the rename, since some platforms refuse to move
        // an open file.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        // Flushing brings out a failed open or write here.
        if (!out.flush()) {
            Debug::LogError("could not write " + temp);
            std::error_code ignored;
            std::filesystem::remove(temp, ignored);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        Debug::LogError("could not move " + temp + " to " + path + ": " + ec.message());
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace Zev
