#include "app/App.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "app/AutoPlayer.h"
#include "app/GameStart.h"
#include "content/CatalogueBuilder.h"
#include "engine/core/Engine.h"
#include "engine/platform/WindowBackend.h"
#include "game/trading/CharacterEntity.h"
#include "game/trading/DPResourcesManager.h"

App::App(AppOptions options) : m_options(std::move(options)) {}

App::~App() = default;

bool App::Boot() {
    const std::string dataDir = ResolveDataDir(m_options.dataDir);
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec) {
        std::fprintf(stderr, "dealwick: cannot create the data directory %s: %s\n", dataDir.c_str(),
                     ec.message().c_str());
        return false;
    }
    EngineOptions eo;
    eo.seed = m_options.seedGiven ? m_options.seed : 1;
    eo.dataDir = dataDir;
    eo.prefsPath = (std::filesystem::path(dataDir) / "prefs.sqlite").string();
    m_engine = std::make_unique<Engine>(eo);
    GameStart::InstallServices(*m_engine);
    if (!m_options.headless) {
        WindowConfig window;
        window.width = m_options.windowWidth;
        window.height = m_options.windowHeight;
        if (!InstallWindowBackends(*m_engine, window))
            std::fprintf(stderr, "dealwick: no window could be opened; running headless\n");
    }
    if (!m_options.screenshot.empty()) {
        const uint64_t at = static_cast<uint64_t>(std::max(1, m_options.atFrame));
        m_engine->AddFrameEndHook([this, at] {
            if (m_engine->clock().frameCount() == at &&
                !WriteScreenshotPng(*m_engine, m_options.screenshot))
                std::fprintf(stderr, "dealwick: could not write the screenshot %s\n",
                             m_options.screenshot.c_str());
        });
    }
    GameStart::StartGame(*m_engine);
    if (m_options.autoplay) {
        m_player = std::make_unique<AutoPlayer>(*m_engine, eo.seed);
        m_player->onTradeFinished = [this](const AutoPlayer::TradeResult& r) {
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
        };
        m_engine->AddFrameEndHook([this] { m_player->OnFrameEnd(); });
    }
    return true;
}

void App::PrintSummary() const {
    DPResourcesManager* catalogue = CatalogueBuilder::Catalogue(*m_engine);
    const int value = CharacterEntity::SaveData::I().GetTotalCash(catalogue);
    std::printf("summary: trades=%d wins=%d draws=%d losses=%d cancels=%d value=%d\n", m_trades,
                m_wins, m_draws, m_losses, m_cancels, value);
    std::fflush(stdout);
}

int App::Run() {
    if (!Boot()) return 1;
    // Headless frames last exactly 1/60 s and never sleep, so a run is reproducible.
    constexpr double kFrame = 1.0 / 60.0;
    int code = 0;
    const bool tradesAhead = m_options.trades != 0;
    if (m_options.stats) m_stats.Begin();
    for (int frame = 0; m_options.frames < 0 || frame < m_options.frames; ++frame) {
        if (!tradesAhead) break;
        if (!m_engine->platform().PollEvents(m_engine->input())) m_engine->Quit();
        if (m_engine->quitRequested()) break;
        m_engine->Step(kFrame);
        m_engine->platform().Present();
        if (m_options.stats) m_stats.MarkFrame();
        if (m_player && m_player->IsStuck()) {
            std::fprintf(
                stderr, "dealwick: a trade did not finish in ten minutes of game time; stopping\n");
            code = 1;
            break;
        }
        if (m_options.frames < 0 && m_options.headless && !m_options.autoplay) {
            // A plain headless run with no stop condition would never end: stop after a minute.
            if (frame >= 3600) break;
        }
    }
    if (m_player) PrintSummary();
    if (m_options.stats) {
        std::printf("%s\n", m_stats.Line(m_trades).c_str());
        std::fflush(stdout);
    }
    m_engine->Quit();
    return code;
}
