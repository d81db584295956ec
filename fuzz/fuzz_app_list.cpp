// The cross-promotion app list: any downloaded text gives apps whose cache file names stay
// inside the cache folder, or none.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzText.h"
#include "engine/core/Debug.h"
#include "game/services/ZevCrossPromotionHandler.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = FuzzText(data, size);
    for (const Zev::AppURLInfo& app : Zev::ZevCrossPromotionHandler::ParseList(text)) {
        const std::string& name = app.appName;
        if (name.empty() || name.size() > 64 || name.find('/') != std::string::npos ||
            name.find('\\') != std::string::npos || name.find("..") != std::string::npos)
            __builtin_trap();
        for (const char c : name)
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) __builtin_trap();
    }
    return 0;
}
