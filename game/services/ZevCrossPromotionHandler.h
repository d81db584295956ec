#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/base/Singleton.h"
#include "game/services/AppInfo.h"
#include "game/services/AppURLInfo.h"

namespace Zev {

class ZevDownloadText;
class ZevDownloadVideo;

/// Cross-promotion: downloads the maker's app list from the configured folder, then one video per
/// app into the cache, and keeps the apps whose video is there. The list is outside input: an
/// entry whose short name could not be a plain cache file name is refused and logged. Nothing is
/// fetched until StartDownload, and nothing at all without a base address in the settings.
class ZevCrossPromotionHandler : public Singleton<ZevCrossPromotionHandler> {
    DW_COMPONENT(ZevCrossPromotionHandler, Singleton<ZevCrossPromotionHandler>)
    enum class Step { Idle, List, Video };

public:
    Ref<ZevDownloadText> m_textDownloader;
    Ref<ZevDownloadVideo> m_imageDownloader;
    std::vector<AppURLInfo> m_tempList;
    std::vector<AppInfo> m_apps;
    bool m_finished = false;
    /// Popup requests between two popups after the first.
    int m_remainingCounter = 5;

    /// Makes the two downloader children when missing.
    void OnCreate() override;
    /// Moves the download along once its current step has its answer.
    void OnFrame() override;

    /// Fetches the list, then the videos.
    void StartDownload();
    /// Fetches the videos of the list read so far.
    void StartDownloadVideos();

    /// The list or a video is being fetched.
    bool IsDownloading() const { return m_step != Step::Idle; }
    bool IsAvailable() const { return m_finished && !m_apps.empty(); }
    /// False before the list is read; otherwise whether every app is installed.
    bool IsAllAppInstalled();
    /// The app at `appCounter` modulo the count, or none without apps.
    std::optional<AppInfo> GetApp(int appCounter) const;
    /// A pointer to that app (to remember its installed state), or nullptr without apps.
    AppInfo* GetAppRef(int appCounter);
    int GetAppCount() const { return static_cast<int>(m_apps.size()); }

    /// The store page of a package id ("" without a link format).
    static std::string GetStoreLink(const std::string& bundleID);
    /// Whether a package id is listed as installed in the settings.
    static bool IsAppInstalled(const std::string& bundleID);
    /// The list's address under the base address.
    static std::string ListAddress(const std::string& base);
    /// An app's video address under the base address.
    static std::string VideoAddress(const std::string& base, const std::string& shortName);
    /// The apps of a downloaded list, without the entries whose name could not be part of a
    /// cache file name (each refusal is logged); at most `most` of them, the first ones.
    static std::vector<AppURLInfo> ParseList(const std::string& text, size_t most = SIZE_MAX);
    /// The cache file name (without extension) of an app's video at its version.
    static std::string CacheName(const AppURLInfo& app);

private:
    void ReadList(const std::string& text);
    // Removes the cached videos the list no longer names.
    void PruneCache() const;
    void NextVideo();

    Step m_step = Step::Idle;
    size_t m_videoIndex = 0;
};

}  // namespace Zev
