/*
 * Fetches a list of apps and then their videos one at a time, as a small state machine driven by
 * OnFrame. StartDownload asks for the list; once it arrives, its entries are parsed, stale cached
 * videos are deleted and the first video is requested. Each answer, good or bad, moves an index on
 * to the next entry until the list runs out. Only entries whose video arrived become apps that
 * callers can get, so the set of apps grows while downloads are still running. Addresses, limits
 * and the installed packages come from the engine's settings service.
 */
#include "game/services/ZevCrossPromotionHandler.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/net/WebRequest.h"
#include "game/services/TagFile.h"
#include "game/services/ZevCrossPromotionSettings.h"
#include "game/services/ZevDownloadText.h"
#include "game/services/ZevDownloadVideo.h"

namespace Zev {

namespace {
const char* kSelf = "dealwick3d";  // this game in its own list
// Marks the cache files that belong to this class: CacheName puts it in front, and PruneCache
// deletes nothing without it.
const char* kCachePrefix = "crosspromotion_";

// Reuses the child of that name if it already carries a T. A child that lacks the component is
// left alone, and a new object of the same name is added.
template <class T>
T* Child(SceneObject* parent, const std::string& name) {
    if (Transform* t = parent->transform()->Find(name))
        if (T* found = t->gameObject()->GetComponent<T>()) return found;
    SceneObject* obj = Engine::Get().CreateObject(name);
    obj->transform()->SetParent(parent->transform(), false);
    return obj->AddComponent<T>();
}
}  // namespace

void ZevCrossPromotionHandler::OnCreate() {
    if (!m_textDownloader)
        m_textDownloader = Child<ZevDownloadText>(gameObject(), "TextDownloader");
    if (!m_imageDownloader)
        m_imageDownloader = Child<ZevDownloadVideo>(gameObject(), "ImageDownloader");
    m_finished = false;
}

void ZevCrossPromotionHandler::StartDownload() {
    const std::string& base = engine().Service<ZevCrossPromotionSettings>().baseAddress;
    if (base.empty()) {
        Debug::Log("cross-promotion has no base address set: nothing is downloaded");
        return;
    }
    // Set only after the address check, so a run without an address stays Idle and IsDownloading()
    // remains false.
    m_step = Step::List;
    m_textDownloader->DownLoad(ListAddress(base));
}

void ZevCrossPromotionHandler::StartDownloadVideos() {
    m_step = Step::Video;
    m_videoIndex = 0;
    NextVideo();
}

void ZevCrossPromotionHandler::OnFrame() {
    if (m_step == Step::List && !m_textDownloader->IsWaiting()) {
        m_step = Step::Idle;
        if (!m_textDownloader->IsSuccess()) return;  // no list: never finished
        ReadList(m_textDownloader->m_text);
        // Set before any video is fetched: it means the list was read, not that apps are there,
        // which is why IsAvailable also checks m_apps.
        m_finished = true;
        StartDownloadVideos();
    } else if (m_step == Step::Video && !m_imageDownloader->IsWaiting()) {
        // The index is in range here, because NextVideo goes Idle as soon as it runs past the end.
        const AppURLInfo& entry = m_tempList[m_videoIndex];
        if (m_imageDownloader->IsSuccess()) {
            AppInfo app;
            app.m_name = entry.appName;
            app.m_bundleID = entry.bundleID;
            app.m_videoPath = m_imageDownloader->m_videoClipPath;
            m_apps.push_back(app);
            Debug::Log(entry.appName + " loaded");
        }
        // A failed video is passed over too, so one bad entry does not hold up the rest.
        ++m_videoIndex;
        NextVideo();
    }
}

void ZevCrossPromotionHandler::ReadList(const std::string& text) {
    const size_t most = engine().Service<ZevCrossPromotionSettings>().maxApps;
    for (AppURLInfo& info : ParseList(text, most)) m_tempList.push_back(std::move(info));
    PruneCache();
}

void ZevCrossPromotionHandler::PruneCache() const {
    // A list that names nothing may be a broken one: the cache is kept for a better one.
    const std::string dir = ZevDownloader::CacheDirectory();
    if (m_tempList.empty() || dir.empty()) return;
    // The version is part of the name, so an app "Foo" going from version 3 to 4 leaves
    // "crosspromotion_Foo_3.mp4" unnamed, and it is removed.
    std::set<std::string> named;
    for (const AppURLInfo& app : m_tempList) named.insert(CacheName(app) + ".mp4");
    std::error_code ec;
    int removed = 0;
    // With an error code passed, a folder that can't be opened gives an empty loop instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(kCachePrefix, 0) != 0 || named.count(name) || !entry.is_regular_file(ec))
            continue;
        if (std::filesystem::remove(entry.path(), ec)) ++removed;
    }
    if (removed > 0)
        Debug::Log(fmt::format("cross-promotion: removed {} cached videos the list no longer names",
                               removed));
}

std::string ZevCrossPromotionHandler::CacheName(const AppURLInfo& app) {
    return kCachePrefix + app.appName + "_" + std::to_string(app.version);
}

std::vector<AppURLInfo> ZevCrossPromotionHandler::ParseList(const std::string& text, size_t most) {
    std::vector<AppURLInfo> apps;
    TagFile file;
    if (file.LoadFromData(text, true) != 0) {
        Debug::LogWarning("cross-promotion list does not parse: no apps");
        return apps;
    }
    for (TagLine* line : file.m_root->m_lines) {
        if (line->m_name != "APP") continue;
        AppURLInfo info;
        if (!line->GetArgString(0, info.appName) || !line->GetArgString(1, info.bundleID) ||
            !line->GetArgInt(2, info.version))
            continue;
        if (!ZevDownloader::IsPlainName(info.appName)) {
            Debug::LogWarning("cross-promotion list: refused app name '" + info.appName +
                              "': it cannot be part of a cache file name");
            continue;
        }
        // Tested only once an entry has passed the checks above, so refused lines use up no
        // places. With a limit of 20, exactly 20 good entries log nothing; the 21st logs the
        // warning and ends the loop.
        if (apps.size() >= most) {
            Debug::LogWarning(
                fmt::format("cross-promotion list names more than {} apps; the first {} are taken",
                            most, most));
            break;
        }
        apps.push_back(info);
    }
    return apps;
}

void ZevCrossPromotionHandler::NextVideo() {
    const std::string& base = engine().Service<ZevCrossPromotionSettings>().baseAddress;
    // This game's own entry is never fetched and so never becomes an app.
    while (m_videoIndex < m_tempList.size() && m_tempList[m_videoIndex].appName == kSelf)
        ++m_videoIndex;
    if (m_videoIndex >= m_tempList.size()) {
        m_step = Step::Idle;
        return;
    }
    const AppURLInfo& entry = m_tempList[m_videoIndex];
    m_imageDownloader->DownLoad(VideoAddress(base, entry.appName), CacheName(entry));
}

bool ZevCrossPromotionHandler::IsAllAppInstalled() {
    if (!m_finished) return false;
    // With the list read but no apps in m_apps, this is true, as all_of is for an empty range.
    return std::all_of(m_apps.begin(), m_apps.end(), [](AppInfo& a) { return a.IsAppInstalled(); });
}

std::optional<AppInfo> ZevCrossPromotionHandler::GetApp(int appCounter) const {
    if (m_apps.empty()) return std::nullopt;
    // The counter wraps around: with 3 apps, 7 gives index 1. The caller gets a copy, which later
    // downloads don't affect.
    return m_apps[static_cast<size_t>(appCounter) % m_apps.size()];
}

AppInfo* ZevCrossPromotionHandler::GetAppRef(int appCounter) {
    if (m_apps.empty()) return nullptr;
    // Points into m_apps, so don't keep it across frames while videos are still arriving: adding
    // an app can move the vector's storage.
    return &m_apps[static_cast<size_t>(appCounter) % m_apps.size()];
}

std::string ZevCrossPromotionHandler::GetStoreLink(const std::string& bundleID) {
    std::string link = Engine::Get().Service<ZevCrossPromotionSettings>().storeLinkFormat;
    const size_t at = link.find("{0}");
    if (at == std::string::npos) return "";
    // Replaces the three characters of the first "{0}" only.
    return link.replace(at, 3, WebRequest::Escape(bundleID));
}

bool ZevCrossPromotionHandler::IsAppInstalled(const std::string& bundleID) {
    const auto& installed = Engine::Get().Service<ZevCrossPromotionSettings>().installedPackages;
    return std::find(installed.begin(), installed.end(), bundleID) != installed.end();
}

std::string ZevCrossPromotionHandler::ListAddress(const std::string& base) {
    return base + "applist_android_video.txt?attredirects=0&d=1";
}

std::string ZevCrossPromotionHandler::VideoAddress(const std::string& base,
                                                   const std::string& shortName) {
    return base + WebRequest::Escape(shortName) + ".mp4?attredirects=0&d=1";
}

}  // namespace Zev
