#include "app/App.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "app/AutoPlayer.h"
#include "app/DebugPages.h"
#include "app/FramePacer.h"
#include "app/GameStart.h"
#include "app/OutputFile.h"
#include "app/Recorder.h"
#include "app/ScreenshotToast.h"
#include "app/XdgPlaces.h"
#include "app/sim/Overrides.h"
#include "content/CatalogueBuilder.h"
#include "content/look/AppIcon.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/platform/AddressOpener.h"
#include "engine/platform/WindowBackend.h"
#include "engine/prefs/PrefStore.h"
#include "game/meta/UserData.h"
#include "game/pages/FakeRSManager.h"
#include "game/services/ZevCrossPromotionHandler.h"
#include "game/services/ZevCrossPromotionSettings.h"
#include "game/trading/CharacterEntity.h"
#include "game/trading/DPResourcesManager.h"
#include "game/ui/UITextPopupMenu.h"
#include "sdk/ads/LocalAdNetwork.h"

namespace {
// The exit code of a headless run that could not save the player's progress.
constexpr int kExitUnsaved = 3;

namespace fs = std::filesystem;

// The data directory exists (made when missing) and is a directory; else why not.
std::string PrepareDataDir(const std::string& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (!ec && !fs::is_directory(dir, ec)) ec = std::make_error_code(std::errc::not_a_directory);
    return ec ? ec.message() : "";
}

std::string Join(const std::vector<std::string>& places) {
    std::string out;
    for (const std::string& p : places) out += (out.empty() ? "" : ", ") + p;
    return out;
}

// Seconds on the steady clock: only the window loop reads it.
double RealSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

App::App(AppOptions options) : m_options(std::move(options)) {}

App::~App() = default;

int App::Boot() {
    const std::vector<std::string> places = Resources::SearchPlaces();
    EngineOptions eo;
    eo.resourceRoot = Resources::FindRoot(places);
    if (eo.resourceRoot.empty()) {
        std::fprintf(stderr, "dealwick: the game's resources were not found; looked in %s\n",
                     Join(places).c_str());
        return 1;
    }
    if (!m_options.screenshot.empty()) {
        if (const std::string why = WhyNotWritable(m_options.screenshot); !why.empty()) {
            std::fprintf(stderr, "dealwick: --screenshot: cannot write '%s': %s\n",
                         m_options.screenshot.c_str(), why.c_str());
            return 2;
        }
        m_shot = Shot::Pending;
    }
    if (!m_options.record.empty())
        if (const std::string why = WhyNotWritable(m_options.record); !why.empty()) {
            std::fprintf(stderr, "dealwick: --record: cannot write '%s': %s\n",
                         m_options.record.c_str(), why.c_str());
            return 2;
        }
    const XdgPlaces xdg = XdgPlaces::Resolve(m_options.dataDir, XdgPlaces::ProcessEnv);
    const std::string& dataDir = xdg.data;
    if (const std::string why = PrepareDataDir(dataDir); !why.empty()) {
        // A directory named on the command line is a bad option value; the default one failing
        // is the machine's fault.
        const bool given = !m_options.dataDir.empty();
        std::fprintf(stderr, "dealwick: %scannot use '%s' as the data directory: %s\n",
                     given ? "--data-dir: " : "", dataDir.c_str(), why.c_str());
        return given ? 2 : 1;
    }
    eo.seed = m_options.seedGiven ? m_options.seed : 1;
    eo.dataDir = dataDir;
    // The state folder is made when missing; one that cannot be had keeps it with the data.
    eo.stateDir = PrepareDataDir(xdg.state).empty() ? xdg.state : dataDir;
    eo.picturesDir = xdg.pictures;
    eo.prefsPath = (fs::path(dataDir) / "prefs.sqlite").string();
    eo.echoInfo = m_options.verbose;
    m_engine = std::make_unique<Engine>(eo);
    GameStart::InstallServices(*m_engine);
    sim::ApplyOverrides(*m_engine, m_options.overrides);
    if (!m_options.headless) {
        WindowConfig window;
        window.width = m_options.windowWidth;
        window.height = m_options.windowHeight;
        window.iconSize = 64;
        window.iconRgba = AppIcon::Rgba(window.iconSize);
        window.onScreenshot = [this](const std::string& path) {
            ScreenshotToast::Show(*m_engine, path);
        };
        m_windowed = InstallWindowBackends(*m_engine, window);
        if (!m_windowed)
            std::fprintf(stderr, "dealwick: no window could be opened; running headless\n");
        // Someone is watching: store links open in the desktop's browser (headless only logs).
        if (m_windowed) AddressOpener::Set(std::make_unique<DesktopAddressOpener>());
    }
    if (!m_options.record.empty()) {
        if (!m_windowed) {
            std::fprintf(stderr, "dealwick: --record needs a window, and none could be opened\n");
            return 1;
        }
        m_recorder = std::make_unique<Recorder>(*m_engine);
        if (const std::string why = m_recorder->Start(m_options.record); !why.empty()) {
            std::fprintf(stderr, "dealwick: --record: cannot record into '%s': %s\n",
                         m_options.record.c_str(), why.c_str());
            return 1;
        }
        m_engine->AddFrameEndHook([this] { m_recorder->OnFrameEnd(); });
    }
    if (m_shot == Shot::Pending) {
        const uint64_t at = static_cast<uint64_t>(std::max(1, m_options.atFrame));
        m_engine->AddFrameEndHook([this, at] {
            if (m_engine->clock().frameCount() != at) return;
            const bool ok = WriteScreenshotPng(*m_engine, m_options.screenshot);
            m_shot = ok ? Shot::Written : Shot::Failed;
            if (!ok)
                std::fprintf(stderr, "dealwick: could not write the screenshot %s\n",
                             m_options.screenshot.c_str());
        });
    }
    if (m_options.ads == "local") {
        LocalAdNetwork::Settings ads;
        ads.fillRate = m_options.adFill;
        ads.loadDelay = m_options.adDelay;
        ads.seed = eo.seed;
        AdMediation::Set(std::make_unique<LocalAdNetwork>(ads));
    }
    GameStart::StartGame(*m_engine);
    // A window whose store another process holds (at start or later) says so on screen once,
    // and plays on. It waits a second into the game, so the start-up's pages do not hide it.
    m_engine->AddFrameEndHook([this, frames = 0, said = false]() mutable {
        if (said || !GameStart::InGame(*m_engine) || ++frames <= 60) return;
        UITextPopupMenu* popup = UITextPopupMenu::instance().get();
        if (!m_engine->prefs().Locked() || !popup || popup->IsEnabled()) return;
        popup->ShowText(
            "Another copy of the game is running, or another program holds your saved game. "
            "This game goes on without saving.",
            "GOT IT", nullptr);
        said = true;
    });
    // Cross-promotion fetches only when a folder is given: a default run makes no request.
    if (!m_options.promoBase.empty()) {
        m_engine->Service<Zev::ZevCrossPromotionSettings>().baseAddress = m_options.promoBase;
        Zev::ZevCrossPromotionHandler::Instance()->StartDownload();
    }
    if (!m_options.openPage.empty()) DebugPages::OpenAfterHome(*m_engine, m_options.openPage);
    if (m_options.autoplay) {
        m_player = std::make_unique<AutoPlayer>(*m_engine, eo.seed, m_options.autoplayVideos,
                                                m_options.strategy);
        m_player->onTradeFinished = [this](const AutoPlayer::TradeResult& r) {
            if (m_options.simLines) {
                m_ledger.Sample();
                const int64_t value = StoredValue();
                std::printf("%s value=%lld %s\n", AutoPlayer::FormatLine(r).c_str(),
                            static_cast<long long>(value), m_ledger.Close(value).c_str());
            } else
                std::printf("%s\n", AutoPlayer::FormatLine(r).c_str());
            std::fflush(stdout);
            ++m_trades;
            if (r.outcome == "win")
                ++m_wins;
            else if (r.outcome == "draw")
                ++m_draws;
            else if (r.outcome == "loss")
                ++m_losses;
            else
                ++m_cancels;
            if (m_options.trades >= 0 && m_trades >= m_options.trades) m_engine->Quit();
            // Trades that cannot be kept are not worth playing on in a run nobody watches.
            if (m_options.headless && !m_engine->prefs().SaveFault().empty()) m_engine->Quit();
        };
        m_engine->AddFrameEndHook([this] { m_player->OnFrameEnd(); });
        if (m_options.simLines) m_engine->AddFrameEndHook([this] { m_ledger.Sample(); });
    }
    return 0;
}

int64_t App::StoredValue() const {
    // What the next run starts from, which is not the live record when a save failed.
    return CharacterEntity::SaveData::Load().GetTotalCash(CatalogueBuilder::Catalogue(*m_engine));
}

void App::PrintSummary() const {
    std::printf("summary: trades=%d wins=%d draws=%d losses=%d cancels=%d value=%lld\n", m_trades,
                m_wins, m_draws, m_losses, m_cancels, static_cast<long long>(StoredValue()));
    if (m_options.simLines)
        std::printf("player: value=%lld stars=%d rank=%d unlocked=%zu\n",
                    static_cast<long long>(StoredValue()), UserData::GetTotalStar(),
                    FakeRSManager::GetRank(),
                    CharacterEntity::SaveData::Load()._unlockedList.size());
    std::fflush(stdout);
}

int App::Run() {
    if (const int code = Start(); code != 0) return code;
    while (Frame()) {
    }
    return Finish();
}

int App::Start() {
    if (const int code = Boot(); code != 0) return code;
    // Headless frames last exactly 1/60 s and never sleep, so a run is reproducible. A window's
    // frames last the real time between them, so the game keeps the display's pace, unless
    // --fixed-step asks for the headless rule (the pacer still holds them to the display).
    if (m_windowed)
        m_pacer.emplace(m_engine->platform().RefreshRate(), m_engine->platform().MayPaceFrames());
    if (m_options.stats) m_stats.Begin();
    return 0;
}

bool App::Frame() {
    constexpr double kFrame = 1.0 / 60.0;
    if (!(m_options.frames < 0 || m_frame < m_options.frames)) return false;
    // With no trade to play the run still goes through the start-up, which gives a new
    // player the starting toys, and stops once the game is reached.
    if (m_options.trades == 0 && GameStart::InGame(*m_engine)) return false;
    if (!m_engine->platform().PollEvents(m_engine->input())) m_engine->Quit();
    if (m_engine->quitRequested()) return false;
    const double length = m_pacer ? m_pacer->BeginFrame(RealSeconds()) : kFrame;
    m_engine->Step(m_options.fixedStep ? kFrame : length);
    m_engine->platform().Present();
    if (m_pacer) {
        const double wait = m_pacer->EndFrame(RealSeconds(), m_engine->clock().targetFrameRate());
        if (wait > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    }
    if (m_options.stats) m_stats.MarkFrame();
    // Another process holds the store (said once by the store): a run nobody watches stops.
    if (m_options.headless && m_engine->prefs().Locked()) {
        m_code = 1;
        return false;
    }
    if (m_player && m_player->IsStuck()) {
        std::fprintf(stderr,
                     "dealwick: a trade did not finish in ten minutes of game time; stopping\n");
        if (m_options.simLines) std::printf("failed: stuck in a trade for ten minutes\n");
        m_code = 1;
        return false;
    }
    if (m_options.frames < 0 && m_options.headless && !m_options.autoplay) {
        // A plain headless run with no stop condition would never end: stop after a minute.
        if (m_frame >= 3600) return false;
    }
    ++m_frame;
    return true;
}

int App::Finish() {
    int code = m_code;
    if (m_player) PrintSummary();
    if (m_options.stats) {
        std::printf("%s\n", m_stats.Line(m_trades).c_str());
        std::fflush(stdout);
    }
    if (code == 0 && m_options.headless && !m_engine->prefs().SaveFault().empty()) {
        code = kExitUnsaved;
        // The runner puts the cause in the player's failure (a full disk, say).
        if (m_options.simLines)
            std::printf("failed: progress cannot be saved: %s\n",
                        m_engine->prefs().SaveFault().c_str());
    }
    if (m_recorder) {
        if (const std::string why = m_recorder->Finish(); !why.empty()) {
            std::fprintf(stderr, "dealwick: the recording %s is not whole: %s\n",
                         m_options.record.c_str(), why.c_str());
            code = std::max(code, 1);
        } else {
            Debug::Log("recorded " + std::to_string(m_recorder->frames()) + " frames into " +
                       m_options.record);
        }
    }
    m_engine->Quit();
    if (m_shot == Shot::Pending)
        std::fprintf(stderr,
                     "dealwick: the run ended after frame %llu, before --at-frame %d: no "
                     "screenshot was written\n",
                     static_cast<unsigned long long>(m_engine->clock().frameCount()),
                     m_options.atFrame);
    // A screenshot that was asked for and not written fails the run.
    if (m_shot == Shot::Pending || m_shot == Shot::Failed) code = std::max(code, 1);
    return code;
}
