#include "app/App.h"

#include <cstdio>
#include <filesystem>

#include "content/GameContent.h"
#include "engine/core/Engine.h"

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
    if (!m_options.headless)
        std::fprintf(stderr, "dealwick: no window backend in this build yet; running headless\n");
    RegisterGameScenes(*m_engine);
    m_engine->scenes().LoadNow(FirstSceneName());
    return true;
}

int App::Run() {
    if (!Boot()) return 1;
    // Headless frames last exactly 1/60 s and never sleep, so a run is reproducible.
    constexpr double kFrame = 1.0 / 60.0;
    for (int frame = 0; m_options.frames < 0 || frame < m_options.frames; ++frame) {
        if (!m_engine->platform().PollEvents(m_engine->input())) m_engine->Quit();
        if (m_engine->quitRequested()) break;
        m_engine->Step(kFrame);
        if (m_options.frames < 0 && m_options.headless && !m_options.autoplay && m_options.trades < 0) {
            // A plain headless run with no stop condition would never end: stop after a minute.
            if (frame >= 3600) break;
        }
    }
    m_engine->Quit();
    return 0;
}
