#include "app/AppOptions.h"

#include <cstdlib>

#include <CLI/CLI.hpp>

ParseResult ParseAppOptions(const std::vector<std::string>& args) {
    AppOptions o;
    CLI::App app{"Dealwick 3D: trade toys across the desk", "dealwick"};
    app.add_flag("--headless", o.headless, "no window, no audio device");
    app.add_option("--frames", o.frames, "stop after N frames")->check(CLI::NonNegativeNumber);
    app.add_option("--trades", o.trades, "stop after N finished trades")
        ->check(CLI::NonNegativeNumber);
    app.add_flag("--autoplay", o.autoplay, "a built-in player plays through real input events");
    app.add_flag("--stats", o.stats, "after the run, print the CPU time the frames took");
    app.add_option("--seed", o.seed, "seed the random source");
    app.add_option("--data-dir", o.dataDir, "where the preference store and local SDK files live");
    app.add_option("--screenshot", o.screenshot, "write a PNG of the frame given by --at-frame");
    app.add_option("--at-frame", o.atFrame, "the frame --screenshot captures")
        ->check(CLI::NonNegativeNumber);
    std::string window;
    app.add_option("--window", window, "window size WxH (default 540x960)");

    std::vector<std::string> rev(args.rbegin(), args.rend());
    try {
        app.parse(rev);
    } catch (const CLI::CallForHelp&) {
        return {std::nullopt, 0, app.help()};
    } catch (const CLI::ParseError& e) {
        return {std::nullopt, 2, std::string("dealwick: ") + e.what()};
    }
    o.seedGiven = app.count("--seed") > 0;
    if (!window.empty()) {
        int w = 0, h = 0;
        char x = 0, extra = 0;
        if (std::sscanf(window.c_str(), "%d%c%d%c", &w, &x, &h, &extra) != 3 ||
            (x != 'x' && x != 'X') || w < 64 || h < 64 || w > 8192 || h > 8192)
            return {std::nullopt, 2,
                    "dealwick: --window: expected WxH between 64 and 8192, got '" + window + "'"};
        o.windowWidth = w;
        o.windowHeight = h;
    }
    if (!o.screenshot.empty() && o.atFrame < 0)
        return {std::nullopt, 2, "dealwick: --screenshot needs --at-frame N"};
    if (!o.screenshot.empty() && o.headless)
        return {std::nullopt, 2, "dealwick: --screenshot needs a window; drop --headless"};
    return {o, 0, ""};
}

std::string ResolveDataDir(const std::string& option) {
    if (!option.empty()) return option;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::string(xdg) + "/dealwick3d";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/dealwick3d";
    return ".dealwick3d";
}
