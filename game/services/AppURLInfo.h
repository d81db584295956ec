#pragma once
#include <cstdint>
#include <string>

namespace Zev {

/// One entry of the cross-promotion app list.
struct AppURLInfo {
    std::string appName;  // the short name: the video's base name and part of its cache name
    int32_t version = 0;  // a new number fetches the video again
    std::string bundleID;
};

}  // namespace Zev
