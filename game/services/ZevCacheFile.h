#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace Zev {

/// Writes a downloaded file under a temporary name and renames it into place, so a download cut
/// short never leaves a partial file under the real name. False (and logged) when it fails.
bool WriteCacheFile(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace Zev
