#pragma once
#include <string>

namespace Zev {

/// A promoted app whose video is in the cache.
class AppInfo {
public:
    std::string m_name;
    std::string m_bundleID;
    std::string m_videoPath;
    /// Once found installed, it stays so for the run.
    bool m_installed = false;

    const std::string& GetBundleID() const { return m_bundleID; }
    /// The store page of the app.
    std::string GetStoreLink() const;
    /// Whether the app is installed, remembered once true.
    bool IsAppInstalled();
};

}  // namespace Zev
