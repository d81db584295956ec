// The one test source that runs a web server: cpp-httplib compiles slowly, so it stays here.
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <httplib.h>

#include "engine/core/SceneObject.h"
#include "engine/platform/AddressOpener.h"
#include "engine/render/ImageConversion.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/services/ZevCrossPromotionHandler.h"
#include "game/services/ZevCrossPromotionSettings.h"
#include "game/services/ZevDownloadImage.h"
#include "game/services/ZevDownloadText.h"
#include "game/services/ZevStreamVideo.h"
#include "game/ui/UIZevCrossPromotion.h"
#include "game/ui/UIZevCrossPromotionBanner.h"
#include "game/ui/ZevCPVideoMarker.h"
#include "support/EngineHarness.h"
#include "support/FakeAnalytics.h"
#include "support/TestClip.h"

namespace fs = std::filesystem;
using namespace Zev;

namespace {

// The path as the server sees it: the folder part of base() followed by the name of the list file
// the handler asks for.
const char* kList = "/folder/applist_android_video.txt";

// A file-hosting folder on loopback: fixed bodies by path, a count of requests per path, a
// number of errors to answer before the real body, and paths that answer very slowly.
class LocalFolder {
public:
    // The server answers on threads of its own. The handler takes everything it needs under the
    // lock and then answers without it, so a slow answer does not block the test thread in
    // Requests or Serve.
    LocalFolder() {
        m_server.Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
            int failures = 0;
            std::string body;
            bool slow = false, known = false;
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                // Counted before any delay or error, so a test can see a request that is still
                // hanging or that failed.
                ++m_requests[req.path];
                known = m_bodies.count(req.path) > 0;
                body = known ? m_bodies[req.path] : "";
                slow = m_slow.count(req.path) > 0;
                // Takes one from the failures left. With 4 set, requests one to four are answered
                // with an error and the fifth gets the body.
                failures = m_failures[req.path] > 0 ? m_failures[req.path]-- : 0;
            }
            // Holds the answer for up to 2000 * 5 ms = 10 s, far beyond the time-outs set in Boot,
            // but gives up as soon as the folder is being destroyed.
            for (int i = 0; slow && i < 2000 && !m_stopping; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            // An unknown path is a 404, while a path that still has failures to give is a 500.
            if (!known || failures > 0) {
                res.status = known ? 500 : 404;
                return;
            }
            res.set_content(body, "application/octet-stream");
        });
        // The system picks a free port, so test processes running side by side do not collide.
        // Binding happens before the thread starts, because m_port must be known when a test asks
        // for the address.
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        while (!m_server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The flag goes first so that slow answers return, then the server stops listening, and then
    // the thread can be joined. Destroying the thread unjoined would end the process.
    ~LocalFolder() {
        m_stopping = true;
        m_server.stop();
        m_thread.join();
    }
    // For files outside the promotion folder, such as a single picture; base() is the address the
    // handler gets.
    std::string root() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/"; }
    std::string base() const { return root() + "folder/"; }
    // Replaces the body but leaves the request count alone, so counts add up over several runs of
    // the game in one test.
    void Serve(const std::string& path, std::string body) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bodies[path] = std::move(body);
    }
    // A number above the handler's five tries, such as 1000, means that the path does not answer
    // at all within a test.
    void FailFirst(const std::string& path, int n) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_failures[path] = n;
    }
    void Slow(const std::string& path) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_slow[path] = true;
    }
    // A path that was not asked for counts as 0.
    int Requests(const std::string& path) {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_requests[path];
    }
    int AllRequests() {
        std::lock_guard<std::mutex> lock(m_mutex);
        int n = 0;
        for (const auto& [path, count] : m_requests) n += count;
        return n;
    }

private:
    httplib::Server m_server;
    int m_port = 0;
    std::thread m_thread;
    std::mutex m_mutex;
    std::map<std::string, std::string> m_bodies;
    std::map<std::string, int> m_failures, m_requests;
    std::map<std::string, bool> m_slow;
    // Atomic because the server's threads read it in the slow loop without holding the mutex.
    std::atomic<bool> m_stopping{false};
};

// The name goes in unescaped, because the server compares paths after decoding them.
std::string Video(const std::string& name) {
    return "/folder/" + name + ".mp4";
}
// An app list of the given lines under its root.
std::string List(const std::string& lines) {
    // Each line reads APP, name, bundle id, version, and must bring its own line end. A name with
    // spaces or special characters has to be quoted.
    return "AppList\n{\n" + lines + "}\n";
}

// The handler of an engine whose data directory sits in a fresh folder of its own.
class ServicesCrossPromotion : public EngineHarness {
protected:
    void SetUp() override {
        EngineHarness::SetUp();
        static int n = 0;
        // The process id keeps parallel test processes apart, and the counter keeps apart the
        // tests within one process.
        m_root = fs::temp_directory_path() /
                 ("dw_promo_" + std::to_string(::getpid()) + "_" + std::to_string(++n));
        fs::remove_all(m_root);
        fs::create_directories(m_root / "data");
        Boot();
    }
    void TearDown() override {
        // The engine is torn down before the folder is removed, so that its worker is not still
        // writing there.
        EngineHarness::TearDown();
        fs::remove_all(m_root);
    }
    // Stands for starting the game again: the engine, its settings and the handler are new, while
    // the data folder and its cache stay. The settings and the handler pointer belong to one
    // engine, so both are set here again after each restart.
    void Boot() {
        EngineOptions eo;
        eo.dataDir = (m_root / "data").string();
        Restart(eo);
        auto& s = engine().Service<ZevCrossPromotionSettings>();
        s.baseAddress = folder.base();
        s.storeLinkFormat = "https://store.example/app?id={0}";
        // Short time-outs keep the slow cases quick: five tries of 400 ms take about 2 s, well
        // within the 20 s that Await allows.
        s.listLimits.totalTimeoutMs = s.videoLimits.totalTimeoutMs = 400;
        s.videoLimits.maxBytes = 64u << 10;
        handler = ZevCrossPromotionHandler::Instance();
    }
    // Runs frames, letting real time pass for the worker, until pred holds (false after 20 s).
    bool Await(const std::function<bool()>& pred) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // The condition is tested before a frame is run, so one that already holds costs no frame.
        while (!pred()) {
            if (std::chrono::steady_clock::now() > end) return false;
            StepFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    // The whole download, list and videos, has run.
    bool AwaitDownload() {
        // This also holds before any download was started, so it says something only after
        // StartDownload.
        return Await([this] { return !handler->IsDownloading(); });
    }
    // Every file under the test's folder, relative to it.
    std::vector<std::string> Files() const {
        std::vector<std::string> out;
        // The walk starts at the test's root and not at the cache, so a file written to the wrong
        // place, or a leftover partial file, shows up too.
        for (const auto& e : fs::recursive_directory_iterator(m_root))
            if (!e.is_directory()) out.push_back(fs::relative(e.path(), m_root).string());
        // Directory iteration has no fixed order, so the names are sorted before they are
        // compared.
        std::sort(out.begin(), out.end());
        return out;
    }
    std::vector<std::string> AppNames() const {
        std::vector<std::string> out;
        for (const AppInfo& a : handler->m_apps) out.push_back(a.m_name);
        return out;
    }

    // Built before SetUp runs, because Boot needs its address, and kept across restarts, so its
    // counts cover the whole test.
    LocalFolder folder;
    fs::path m_root;
    ZevCrossPromotionHandler* handler = nullptr;
};

TEST_F(ServicesCrossPromotion, TheListIsRequestedAtMostFiveTimes) {
    // The expected requests are the failures plus one, at most five. A body over the size cap is
    // tried again just like an error. No video is served for the app, so finished tells about the
    // list alone.
    const struct {
        const char* name;
        int failures;
        std::string body;
        int requests;
        bool finished;
    } rows[] = {
        {"it answers at once", 0, List("APP a a.id 1\n"), 1, true},
        {"it answers the fifth time", 4, List("APP a a.id 1\n"), 5, true},
        {"it never answers", 1000, List("APP a a.id 1\n"), 5, false},
        {"it is larger than the cap", 0, std::string(100u << 10, 'x'), 5, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        folder.Serve(kList, row.body);
        folder.FailFirst(kList, row.failures);
        // The folder outlives the rows and its counts keep growing, so each row measures the
        // difference.
        const int before = folder.Requests(kList);
        handler->StartDownload();
        ASSERT_TRUE(AwaitDownload());
        EXPECT_EQ(folder.Requests(kList) - before, row.requests);
        EXPECT_EQ(handler->m_finished, row.finished);
        Boot();  // a fresh engine and handler for the next row
    }
}

TEST_F(ServicesCrossPromotion, VideosAreFetchedOncePerVersionAndThisGameIsSkipped) {
    // The middle entry is this game itself. It stays in the parsed list but is neither downloaded
    // nor offered.
    folder.Serve(kList, List("APP x x.id 3\nAPP dealwick3d self.id 1\nAPP y y.id 7\n"));
    folder.Serve(Video("x"), "x-video");
    folder.Serve(Video("y"), "y-video");
    folder.Serve(Video("dealwick3d"), "self");
    handler->StartDownload();
    ASSERT_TRUE(AwaitDownload());
    EXPECT_EQ(AppNames(), (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(handler->m_tempList.size(), 3u) << "the list keeps every entry";
    EXPECT_EQ(folder.Requests(Video("dealwick3d")), 0);
    EXPECT_TRUE(handler->IsAvailable());
    // The cached name holds both app and version, which is how a new version in the list leads to
    // a new download.
    EXPECT_EQ(handler->m_apps[0].m_videoPath,
              (m_root / "data" / "cache" / "crosspromotion_x_3.mp4").string());

    // Next run: y is cached at its version, x has a new one.
    folder.Serve(kList, List("APP x x.id 4\nAPP y y.id 7\n"));
    // The cache from the first run is still there after this restart.
    Boot();
    handler->StartDownload();
    ASSERT_TRUE(AwaitDownload());
    EXPECT_EQ(AppNames(), (std::vector<std::string>{"x", "y"}));
    // One request for version 3 in the first run and one for version 4 in this one.
    EXPECT_EQ(folder.Requests(Video("x")), 2);
    EXPECT_EQ(folder.Requests(Video("y")), 1) << "a cached version makes no request";
    // The old version is no longer named by the list: it goes.
    EXPECT_EQ(Files(), (std::vector<std::string>{"data/cache/crosspromotion_x_4.mp4",
                                                 "data/cache/crosspromotion_y_7.mp4"}));
}

TEST_F(ServicesCrossPromotion, ARunTakesNoMoreAppsAndBytesThanItsLimits) {
    std::string manyApps;
    for (int i = 0; i < 30; ++i) manyApps += "APP a" + std::to_string(i) + " id 1\n";
    const std::string threeApps = List("APP a0 id 1\nAPP a1 id 1\nAPP a2 id 1\n");
    const struct {
        const char* name;
        std::string list;
        size_t maxApps;
        // The list itself counts towards the budget, so its size is added below. In the second row
        // 1000 bytes remain, which is exactly one video: a0 fits and a1 does not.
        uint64_t extraBytes;  // the run's budget beyond the list
        std::vector<std::string> apps;
        const char* said;
    } rows[] = {
        {"a list of thirty apps",
         List(manyApps),
         3,
         1u << 20,
         {"a0", "a1", "a2"},
         "names more than 3 apps; the first 3 are taken"},
        {"a budget of one video",
         threeApps,
         20,
         1000,
         {"a0"},
         "cross-promotion downloads stop for this run"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Videos are served for all thirty apps, so one that is absent from the result was left
        // out by a limit and not by a missing file.
        for (int i = 0; i < 30; ++i)
            folder.Serve(Video("a" + std::to_string(i)), std::string(1000, 'v'));
        folder.Serve(kList, row.list);
        auto& s = engine().Service<ZevCrossPromotionSettings>();
        s.maxApps = row.maxApps;
        s.runByteLimit = row.list.size() + row.extraBytes;
        handler->StartDownload();
        ASSERT_TRUE(AwaitDownload());
        EXPECT_EQ(AppNames(), row.apps);
        // In the first row a3 lies just past the limit of three apps; in the second the list does
        // not name it.
        EXPECT_EQ(folder.Requests(Video("a3")), 0);
        EXPECT_TRUE(Logged(row.said));
        // A video left in the cache would be found there by the next row without using any of its
        // budget.
        fs::remove_all(m_root / "data" / "cache");
        Boot();
    }
}

TEST_F(ServicesCrossPromotion, TheCacheStaysInsideTheDataFolderWhateverItsName) {
    EngineOptions eo;
    eo.dataDir = (m_root / "Dealwick 3D" / "sub").string();
    Restart(eo);
    // The whole data path is kept, including the space in the folder name, and only cache is
    // appended.
    EXPECT_EQ(ZevDownloader::CacheDirectory(), (m_root / "Dealwick 3D" / "sub" / "cache").string());
}

TEST_F(ServicesCrossPromotion, AVideoThatFailsFiveTimesLeavesItsAppOut) {
    folder.Serve(kList, List("APP x x.id 1\nAPP y y.id 1\n"));
    folder.Serve(Video("x"), "x-video");
    // The video exists but is answered with errors, and the handler still goes on to the next app
    // after giving up.
    folder.FailFirst(Video("x"), 1000);
    folder.Serve(Video("y"), "y-video");
    handler->StartDownload();
    ASSERT_TRUE(AwaitDownload());
    EXPECT_EQ(folder.Requests(Video("x")), 5);
    EXPECT_EQ(AppNames(), (std::vector<std::string>{"y"}));
}

TEST_F(ServicesCrossPromotion, AHostileListWritesNothingOutsideTheCacheAndHangsNothing) {
    // The two lengths show where names are cut off: 64 characters are accepted and 100 are
    // refused. The accepted one also carries 2147483647, the largest 32-bit signed version.
    const std::string longName(100, 'n'), longestName(64, 'm');
    folder.Serve(kList, List("APP \"../escape\" a 1\n"
                             "APP \"sub/dir\" b 1\n"
                             "APP \"back\\\\slash\" c 1\n"
                             "APP .. d 1\n"
                             "APP " +
                             longName +
                             " e 1\n"
                             "APP huge f 1\n"
                             "APP slow g 1\n"
                             "APP \"a b\" h 1\n"
                             "APP \"c\x01trl\" j 1\n"
                             "APP good i 1\n"
                             "APP " +
                             longestName + " k 2147483647\n"));
    // The refused names are served as well, so an app missing from the result was not left out
    // merely because the server had no file. The doubled backslash in the list becomes a single
    // one once it is parsed, which is the name used here.
    for (const char* name : {"../escape", "sub/dir", "..", "back\\slash", "c\x01trl"})
        folder.Serve(Video(name), "bad");
    folder.Serve(Video(longName), "bad");
    // This is 1 MiB against the cap of 64 KiB set in Boot.
    folder.Serve(Video("huge"), std::string(1u << 20, 'h'));
    folder.Serve(Video("slow"), "slow");
    folder.Slow(Video("slow"));
    folder.Serve(Video("a b"), "spaced");
    folder.Serve(Video("good"), "good");
    folder.Serve(Video(longestName), "longest");
    handler->StartDownload();
    ASSERT_TRUE(AwaitDownload()) << "a slow server and a huge body end in time-outs and drops";
    // The app whose name contains a space is kept; only path characters, control characters and
    // excessive length lead to a refusal here.
    EXPECT_EQ(AppNames(), (std::vector<std::string>{"a b", "good", longestName}));
    EXPECT_EQ(folder.Requests(Video("huge")), 5);
    EXPECT_EQ(folder.Requests(Video("slow")), 5);
    EXPECT_EQ(folder.Requests(Video("a b")), 1) << "escaped in the address, or it is refused";
    // Oversized and timed-out transfers leave no partial files behind either.
    EXPECT_EQ(Files(),
              (std::vector<std::string>{
                  "data/cache/crosspromotion_a b_1.mp4", "data/cache/crosspromotion_good_1.mp4",
                  "data/cache/crosspromotion_" + longestName + "_2147483647.mp4"}));
    EXPECT_TRUE(Logged("refused app name '../escape'"));
    EXPECT_TRUE(Logged("refused app name '" + longName + "'"));
}

TEST_F(ServicesCrossPromotion, AnEngineGoesAtOnceWhileARequestHangs) {
    auto& s = engine().Service<ZevCrossPromotionSettings>();
    // With a minute allowed, and the server holding its answer for up to 10 s, a restart within 5
    // s can only come from a cancelled transfer.
    s.listLimits.totalTimeoutMs = 60000;
    folder.Serve(kList, List("APP x x.id 1\n"));
    folder.Slow(kList);
    handler->StartDownload();
    // The restart has to hit a transfer under way. The server counts a request before it starts to
    // delay, so a count of 1 means that the worker is waiting for the answer.
    ASSERT_TRUE(Await([this] { return folder.Requests(kList) == 1; }));
    const auto start = std::chrono::steady_clock::now();
    // Replacing the engine ends the old one together with its worker, and that is the time being
    // measured.
    Restart(EngineOptions{});
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5))
        << "the worker stops its transfer instead of waiting for the time-out";
}

TEST_F(ServicesCrossPromotion, NoBaseAddressMakesNoRequest) {
    engine().Service<ZevCrossPromotionSettings>().baseAddress.clear();
    folder.Serve(kList, List("APP x x.id 1\n"));
    handler->StartDownload();
    StepFrames(10);
    // Counts every path, so a request to a wrongly built address would be noticed too.
    EXPECT_EQ(folder.AllRequests(), 0);
    EXPECT_FALSE(handler->IsAvailable());
}

TEST_F(ServicesCrossPromotion, APictureIsCachedAndLoadedFromTheCacheNextTime) {
    // Two pixels in one row with four channels each: opaque red on the left and opaque blue on the
    // right.
    const std::vector<uint8_t> png =
        ImageConversion::EncodePng(2, 1, 4, {255, 0, 0, 255, 0, 0, 255, 255});
    folder.Serve("/pic.png", std::string(png.begin(), png.end()));
    auto* image = engine().CreateObject("Image")->AddComponent<ZevDownloadImage>();
    // The second argument names the cache file, banner.png, independently of the file name in the
    // address.
    image->DownLoad(folder.root() + "pic.png", "banner");
    ASSERT_TRUE(Await([&] { return !image->IsWaiting(); }));
    ASSERT_TRUE(image->IsSuccess());
    ASSERT_TRUE(image->m_texture);
    EXPECT_EQ(image->m_texture->width(), 2);
    EXPECT_GT(image->m_texture->GetPixel(0, 0).r, 0.9f) << "the top-left pixel is the red one";
    EXPECT_TRUE(fs::exists(m_root / "data" / "cache" / "banner.png"));
    // No frame is run between this call and the check, so the picture has to be ready when the
    // call returns.
    image->DownLoad(folder.root() + "pic.png", "banner");
    EXPECT_TRUE(image->IsSuccess()) << "answered from the cache at once";
    EXPECT_EQ(folder.Requests("/pic.png"), 1);
}

// A handler with apps in place, as after a download.
class ServicesCrossPromotionScreens : public EngineHarness {
protected:
    void SetUp() override {
        EngineHarness::SetUp();
        handler = ZevCrossPromotionHandler::Instance();
        // The apps get bundle ids a.id, b.id and c.id and no video path, so the tests about
        // choosing an app need no clip.
        for (const char* name : {"a", "b", "c"}) {
            AppInfo app;
            app.m_name = name;
            app.m_bundleID = std::string(name) + ".id";
            handler->m_apps.push_back(app);
        }
        // Puts the handler in the state it has after its list was read, without any network.
        handler->m_finished = true;
        CreationBatch batch(engine());
        SceneObject* page = engine().CreateObject("CrossPromotion");
        page->AddComponent<CanvasGroup>();
        popupImage = AddVideo(page);
        popup = page->AddComponent<UIZevCrossPromotion>();
    }
    // A banner page with its four corners, a video holder with its picture, and its button.
    void MakeBanner() {
        // Kept out of SetUp because one test first checks what happens while no banner exists.
        CreationBatch batch(engine());
        SceneObject* page = engine().CreateObject("Banner");
        page->AddComponent<CanvasGroup>();
        for (const char* name : {"TLMarker", "BLMarker", "BRMarker", "TRMarker"})
            engine().CreateObject(name)->transform()->SetParent(page->transform(), false);
        SceneObject* holder = engine().CreateObject("VideoHolder");
        holder->transform()->SetParent(page->transform(), false);
        bannerImage = AddVideo(holder);
        picture = bannerImage->gameObject();
        SceneObject* button = engine().CreateObject("CrossPomotionButton");
        button->transform()->SetParent(page->transform(), false);
        bannerButton = button->AddComponent<Button>();
        banner = page->AddComponent<UIZevCrossPromotionBanner>();
        auto fake = std::make_unique<FakeAnalytics>();
        // Analytics takes ownership, so the plain pointer is taken before the move.
        analytics = fake.get();
        Analytics::Set(std::move(fake));
    }
    // A "VideoImage" child with a picture and the video that plays into it.
    Image* AddVideo(SceneObject* parent) {
        SceneObject* obj = engine().CreateObject("VideoImage");
        obj->transform()->SetParent(parent->transform(), false);
        auto* image = obj->AddComponent<Image>();
        // Decoded frames end up in this image's sprite, which is where Middle reads them.
        obj->AddComponent<ZevStreamVideo>()->m_frameImage = image;
        return image;
    }
    // The colour in the middle of a picture.
    static Color Middle(const Image* image) {
        // With no picture yet the colour is transparent, so a check for a strong red fails instead
        // of reading a null texture.
        if (!image->sprite || !image->sprite->texture) return Color::Clear();
        const Texture2D& t = *image->sprite->texture;
        return t.GetPixel(t.width() / 2, t.height() / 2);
    }
    // The answers to n requests, as a string of 0 and 1.
    std::string Ask(int n) {
        // Each call counts as a request and the popup keeps counting between calls, so a second
        // Ask carries on where the first one stopped.
        std::string out;
        for (int i = 0; i < n; ++i) out += popup->ShowCrossPromotion() ? '1' : '0';
        return out;
    }
    ZevCrossPromotionHandler* handler = nullptr;
    UIZevCrossPromotion* popup = nullptr;
    UIZevCrossPromotionBanner* banner = nullptr;
    Button* bannerButton = nullptr;
    SceneObject* picture = nullptr;
    Image *popupImage = nullptr, *bannerImage = nullptr;
    FakeAnalytics* analytics = nullptr;
};

TEST_F(ServicesCrossPromotionScreens, ThePopupShowsOnTheTenthRequestThenOnEveryFifth) {
    EXPECT_EQ(Ask(10), "0000000001");
    EXPECT_EQ(popup->m_shownApp->m_name, "a");
    EXPECT_TRUE(popup->IsEnabled() && popup->gameObject()->activeSelf());
    // These are requests 11 to 20, so the popup shows on 15 and 20. The apps take turns: a on the
    // tenth, b on the fifteenth and c on the twentieth.
    EXPECT_EQ(Ask(10), "0000100001");
    EXPECT_EQ(popup->m_shownApp->m_name, "c");
}

TEST_F(ServicesCrossPromotionScreens, AnInstalledAppIsPassedOverOnTheNextRequest) {
    engine().Service<ZevCrossPromotionSettings>().installedPackages = {"a.id"};
    // The tenth request is due to show a, finds it installed and answers no. The eleventh shows b
    // straight away, without waiting for another five.
    EXPECT_EQ(Ask(11), "00000000001");
    EXPECT_EQ(popup->m_shownApp->m_name, "b");
    EXPECT_TRUE(handler->m_apps[0].m_installed) << "remembered";
    EXPECT_FALSE(handler->IsAllAppInstalled());
    engine().Service<ZevCrossPromotionSettings>().installedPackages = {"a.id", "b.id", "c.id"};
    EXPECT_TRUE(handler->IsAllAppInstalled());
    // With three apps, 7 % 3 = 1 gives b, although b is marked as installed by now.
    EXPECT_EQ(handler->GetApp(7)->m_name, "b") << "the counter wraps around";
    engine().Service<ZevCrossPromotionSettings>().storeLinkFormat = "https://store.example/?id={0}";
    EXPECT_EQ(handler->m_apps[1].GetStoreLink(), "https://store.example/?id=b.id");
}

TEST_F(ServicesCrossPromotionScreens, ThePopupsDownloadButtonOpensTheShownAppsStorePage) {
    auto o = std::make_unique<LoggingAddressOpener>();
    LoggingAddressOpener* opener = o.get();
    AddressOpener::Set(std::move(o));
    // An empty format in the settings falls back to the public store address; otherwise the app's
    // bundle id replaces {0}.
    const struct {
        const char* what;
        std::string format;  // the list's own store format
        const char* opens;
    } rows[] = {
        {"the game's store format", "", "https://play.google.com/store/apps/details?id=a.id"},
        {"the list's own format", "https://store.example/?id={0}",
         "https://store.example/?id=a.id"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // The opener collects addresses across rows, so it is emptied to leave just this row's.
        opener->opened.clear();
        engine().Service<ZevCrossPromotionSettings>().storeLinkFormat = row.format;
        // Setting the shown app directly saves the ten requests that would otherwise be needed to
        // open the popup.
        popup->m_shownApp = handler->m_apps[0];
        popup->Enable(true);
        Button* download = engine().CreateObject("DownloadButton")->AddComponent<Button>();
        popup->OnButtonClicked(*download);
        EXPECT_EQ(opener->opened, std::vector<std::string>{row.opens});
    }
}

TEST_F(ServicesCrossPromotionScreens, WithoutAppsThePopupNeverShows) {
    handler->m_apps.clear();
    // Twenty requests include the tenth, fifteenth and twentieth, where the popup would show if it
    // had an app.
    EXPECT_EQ(Ask(20), std::string(20, '0'));
    EXPECT_FALSE(popup->IsHaveCrossPromotion());
}

TEST_F(ServicesCrossPromotionScreens, BothScreensPlayTheShownAppsCachedClip) {
    const fs::path dir =
        fs::temp_directory_path() / ("dw_promo_clip_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string clip = (dir / "crosspromotion_a_1.mp4").string();
    // The call returns an error text, empty when the clip was written. Both frames are red, so it
    // does not matter which one has been decoded.
    ASSERT_EQ(WriteTestClip(clip, {Color(1, 0, 0), Color(1, 0, 0)}), "");
    // The apps share one clip, so the check does not depend on whose turn it is on either screen.
    for (AppInfo& app : handler->m_apps) app.m_videoPath = clip;
    MakeBanner();
    EXPECT_EQ(Ask(10), "0000000001");
    // The limits leave room for the colour shift of lossy video compression.
    EXPECT_GT(Middle(popupImage).r, 0.8f) << "a decoded frame of the clip";
    EXPECT_LT(Middle(popupImage).g, 0.2f);
    ASSERT_TRUE(UIZevCrossPromotionBanner::ShowCrossPromotion(Vector3(0.0f)));
    EXPECT_GT(Middle(bannerImage).r, 0.8f);
    fs::remove_all(dir);
}

TEST_F(ServicesCrossPromotionScreens, TheBannerShowsTheNextAppAtACornerAndATapMovesOn) {
    EXPECT_FALSE(UIZevCrossPromotionBanner::ShowCrossPromotion(UIZevCrossPromotionBanner::POS::TL,
                                                               Vector3(0.0f)))
        << "no banner yet";
    MakeBanner();
    // Unlike the popup, the banner passes over an installed app within the same request, so the
    // first call already shows b.
    engine().Service<ZevCrossPromotionSettings>().installedPackages = {"a.id"};
    engine().Service<ZevCrossPromotionSettings>().storeLinkFormat = "https://store.example/?id={0}";
    ASSERT_TRUE(UIZevCrossPromotionBanner::ShowCrossPromotion(UIZevCrossPromotionBanner::POS::BR,
                                                              Vector3(1, 2, 0)));
    Transform* holder = UIZevCrossPromotionBanner::GetVideoTransform();
    ASSERT_NE(holder, nullptr);
    // The corner picks the marker that becomes the holder's parent, and the vector is an offset
    // from that marker.
    EXPECT_EQ(holder->parent()->gameObject()->name(), "BRMarker");
    EXPECT_EQ(holder->localPosition(), Vector3(1, 2, 0));
    EXPECT_TRUE(banner->IsShowing());
    ASSERT_TRUE(banner->m_shownApp);
    EXPECT_EQ(banner->m_shownApp->m_name, "b") << "the installed app is passed over";
    EXPECT_TRUE(picture->activeSelf());
    // A tap opens the store page of the app on show and reports that app, then moves on. The link
    // and the event therefore name b, while the banner now shows c.
    banner->OnButtonClicked(*bannerButton);
    EXPECT_TRUE(Logged("open store page https://store.example/?id=b.id"));
    EXPECT_EQ(analytics->designs, (std::vector<std::string>{"Game_CR_b"}));
    EXPECT_EQ(banner->m_shownApp->m_name, "c");
    UIZevCrossPromotionBanner::HideCrossPromotion();
    EXPECT_FALSE(banner->IsShowing());

    // A marker elsewhere carries the video with it every frame.
    SceneObject* marker = engine().CreateObject("Marker");
    // The marker is placed and scaled before its component is added, and the holder has to take
    // over both values.
    marker->transform()->SetPosition(Vector3(3, 4, 0));
    marker->transform()->SetLocalScale(Vector3(2.0f));
    marker->AddComponent<ZevCPVideoMarker>();
    StepFrames(2);
    EXPECT_EQ(holder->position(), Vector3(3, 4, 0));
    EXPECT_EQ(holder->localScale(), Vector3(2.0f));
}

TEST_F(ServicesCrossPromotionScreens,
       WithEveryAppInstalledTheBannerHasNoPictureAndOpensTheMakersPage) {
    MakeBanner();
    auto& settings = engine().Service<ZevCrossPromotionSettings>();
    settings.installedPackages = {"a.id", "b.id", "c.id"};
    settings.allAppsLink = "https://maker.example/apps";
    // The call still succeeds when there is no app left to show, because the banner then serves as
    // a link to all apps.
    ASSERT_TRUE(UIZevCrossPromotionBanner::ShowCrossPromotion(Vector3(5, 6, 7)));
    // Without a corner the vector is a world position, not an offset from a marker.
    EXPECT_EQ(UIZevCrossPromotionBanner::GetVideoTransform()->position(), Vector3(5, 6, 7));
    EXPECT_FALSE(banner->m_shownApp);
    EXPECT_FALSE(picture->activeSelf());
    banner->OnButtonClicked(*bannerButton);
    // With no shown app the tap uses allAppsLink instead of the store format.
    EXPECT_TRUE(Logged("open store page https://maker.example/apps"));
    EXPECT_TRUE(analytics->designs.empty()) << "no app was shown";
}

}  // namespace
