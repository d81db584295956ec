// The windowed start-up, timed: boots the game as the app does (resources, engine, services,
// window, first scene) and runs the window loop, with its frame pacing, until the first frame of
// the in-game scene is on screen. Run it on the offscreen driver (SDL_VIDEODRIVER=offscreen).
//
// Prints: exec_ms=A engine_ms=B window_ms=C first_frame_ms=D in_game_ms=E first_game_frame_ms=F
//         frames=N frame_cpu_ms=G cpu_s=H rss_mb=Z
//   every *_ms is wall time since the process started (exec_ms: when main began); in_game_ms:
//   the in-game scene has been built; frames: frames drawn before its first one; frame_cpu_ms:
//   process CPU time per frame drawn; cpu_s: process CPU time up to the first in-game frame.
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "app/FramePacer.h"
#include "app/GameStart.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/platform/WindowBackend.h"

namespace {

double ClockSeconds(clockid_t id) {
    timespec ts{};
    clock_gettime(id, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// When the process started, on the boot clock: /proc gives it in clock ticks since boot.
double ProcessStart() {
    std::ifstream stat("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // Field 22, counted after the command name's closing parenthesis (field 2).
    size_t at = text.rfind(')');
    if (at == std::string::npos) return ClockSeconds(CLOCK_BOOTTIME);
    int field = 2;
    while (field < 22 && (at = text.find(' ', at + 1)) != std::string::npos) ++field;
    const double ticks = std::strtod(text.c_str() + at + 1, nullptr);
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

double RealSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

int main() {
    const double start = ProcessStart();
    auto since = [start] { return (ClockSeconds(CLOCK_BOOTTIME) - start) * 1000.0; };
    const double execMs = since();

    EngineOptions eo;
    eo.resourceRoot = Resources::FindRoot(Resources::SearchPlaces());
    if (eo.resourceRoot.empty()) {
        std::fprintf(stderr, "first_frame: the game's resources were not found\n");
        return 1;
    }
    // A new player each run, as a first start is the one that matters.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("first_frame_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    eo.dataDir = dir.string();
    eo.prefsPath = (dir / "prefs.sqlite").string();
    eo.seed = 1;
    int code = 0;
    {
        Engine engine(eo);
        GameStart::InstallServices(engine);
        const double engineMs = since();
        if (!InstallWindowBackends(engine, WindowConfig{})) {
            std::fprintf(stderr, "first_frame: no window (set SDL_VIDEODRIVER=offscreen)\n");
            code = 1;
        } else {
            const double windowMs = since();
            GameStart::StartGame(engine);
            FramePacer pacer(engine.platform().RefreshRate(), engine.platform().MayPaceFrames());
            double firstFrameMs = 0.0, inGameMs = 0.0;
            int frames = 0;
            bool inGame = false;
            for (; frames < 3600; ++frames) {
                if (!inGame && GameStart::InGame(engine)) {
                    inGame = true;
                    inGameMs = since();
                }
                engine.platform().PollEvents(engine.input());
                engine.Step(pacer.BeginFrame(RealSeconds()));
                engine.platform().Present();
                if (frames == 0) firstFrameMs = since();
                if (inGame) break;
                const double wait = pacer.EndFrame(RealSeconds(), engine.clock().targetFrameRate());
                if (wait > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
            }
            const double gameFrameMs = since();
            const double cpu = ClockSeconds(CLOCK_PROCESS_CPUTIME_ID);
            rusage ru{};
            getrusage(RUSAGE_SELF, &ru);
            std::printf(
                "exec_ms=%.1f engine_ms=%.1f window_ms=%.1f first_frame_ms=%.1f in_game_ms=%.1f "
                "first_game_frame_ms=%.1f frames=%d frame_cpu_ms=%.2f cpu_s=%.3f rss_mb=%.1f\n",
                execMs, engineMs, windowMs, firstFrameMs, inGameMs, gameFrameMs, frames,
                cpu * 1000.0 / (frames + 1), cpu, static_cast<double>(ru.ru_maxrss) / 1024.0);
            if (!inGame) code = 1;
        }
    }
    std::filesystem::remove_all(dir);
    return code;
}
