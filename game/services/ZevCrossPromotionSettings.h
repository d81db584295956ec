#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/net/WebTransport.h"

namespace Zev {

/// Where cross-promotion fetches from and links to, kept per engine
/// (`Engine::Get().Service<ZevCrossPromotionSettings>()`). Everything is empty by default, so a
/// run that sets nothing makes no request and opens no page.
struct ZevCrossPromotionSettings {
    /// The file-hosting folder, ending with '/'; "" leaves cross-promotion off.
    std::string baseAddress;
    /// A store page address with "{0}" where the package id goes.
    std::string storeLinkFormat;
    /// The maker's page of all apps.
    std::string allAppsLink;
    /// Package ids that count as installed: a desktop has no launcher to ask.
    std::vector<std::string> installedPackages;
    /// Bounds of the list, the videos and the pictures.
    WebLimits listLimits{64u << 10, 10000, 30000};
    WebLimits videoLimits{16u << 20, 10000, 120000};
    WebLimits imageLimits{4u << 20, 10000, 60000};
    /// The most apps taken from a list (the first ones): a 64 KiB list can name thousands.
    size_t maxApps = 20;
    /// The most bytes all downloads of one run may bring, the list included.
    uint64_t runByteLimit = 64u << 20;
    /// Bytes the downloads of this run have brought so far, and whether the spent budget was
    /// said.
    uint64_t runBytes = 0;
    bool runBudgetSaid = false;
};

}  // namespace Zev
