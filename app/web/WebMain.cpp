// The browser's entry point. The page (app/web/shell/index.html) turns the address's parameters
// into the command line, mounts the browser's persistent store on /data and reads it back, then
// starts this; the game then runs one frame per browser frame.
#include <emscripten.h>
#include <emscripten/html5.h>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/AppOptions.h"
#include "app/GameStart.h"
#include "app/web/BrowserAddressOpener.h"

namespace {

// The folder the page mounts on the browser's persistent (IndexedDB) store.
constexpr const char* kDataDir = "/data";
// A headless run plays frames back to back for this long in each browser frame.
constexpr double kHeadlessBudgetMs = 12.0;

std::unique_ptr<App> g_app;
bool g_headless = false;
bool g_saidFirstFrame = false, g_saidInGame = false;
// Frames run and the milliseconds spent in them, for the page's figures (window.dwStats).
int g_frames = 0;
double g_busyMs = 0.0;
// What the data folder looked like when it was last handed to the persistent store.
std::string g_flushed;

double NowMs() {
    return std::chrono::duration<double, std::milli>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Each file of the data folder with its size and last change: the store's file, its write-ahead
// log (where a commit lands first) and the local SDK files.
std::string DataFolderLook() {
    namespace fs = std::filesystem;
    std::string look;
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(kDataDir, ec)) {
        std::error_code ignored;
        look += e.path().filename().string() + ':' + std::to_string(e.file_size(ignored)) + ':' +
                std::to_string(
                    static_cast<long long>(e.last_write_time(ignored).time_since_epoch().count())) +
                ';';
    }
    return look;
}

// Hands the data folder to the persistent store when anything in it changed since the last time:
// every committed write (each finished trade among them) reaches the browser's store within a
// frame. The page also flushes when it is hidden.
void FlushIfChanged() {
    std::string look = DataFolderLook();
    if (look == g_flushed) return;
    g_flushed = std::move(look);
    EM_ASM({ Module.dwFlush(); });
}

void Tick() {
    const double start = NowMs();
    double now = start;
    bool running = true;
    do {
        running = g_app->Frame();
        g_frames += running ? 1 : 0;
        now = NowMs();
    } while (running && g_headless && now < start + kHeadlessBudgetMs);
    g_busyMs += now - start;
    EM_ASM({ Module.dwFrames = $0; }, g_frames);
    if (!g_saidFirstFrame) {
        g_saidFirstFrame = true;
        EM_ASM({ Module.dwEvent("first-frame"); });
    }
    if (!g_saidInGame && GameStart::InGame(g_app->engine())) {
        g_saidInGame = true;
        EM_ASM({ Module.dwEvent("in-game"); });
    }
    FlushIfChanged();
    if (running) return;
    emscripten_cancel_main_loop();
    const int code = g_app->Finish();
    FlushIfChanged();
    EM_ASM({ Module.dwFinished($0, $1, $2); }, code, g_frames, g_busyMs);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    ParseResult parsed = ParseAppOptions(args);
    if (!parsed.options) {
        std::fprintf(stderr, "%s\n", parsed.message.c_str());
        EM_ASM({ Module.dwBadParameter(UTF8ToString($0)); }, parsed.message.c_str());
        return parsed.exitCode;
    }
    AppOptions options = *parsed.options;
    options.dataDir = kDataDir;
    // The window is the canvas, which the page sizes to the screen in CSS pixels.
    double w = 0, h = 0;
    emscripten_get_element_css_size("#canvas", &w, &h);
    if (w >= 1 && h >= 1) {
        options.windowWidth = static_cast<int>(w);
        options.windowHeight = static_cast<int>(h);
    }
    g_headless = options.headless;
    g_app = std::make_unique<App>(options);
    if (const int code = g_app->Start(); code != 0) {
        EM_ASM({ Module.dwFinished($0, 0, 0); }, code);
        return code;
    }
    if (!options.headless) AddressOpener::Set(std::make_unique<BrowserAddressOpener>());
    emscripten_set_main_loop(Tick, 0, false);
    return 0;
}
