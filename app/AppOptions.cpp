#include "app/AppOptions.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include <CLI/CLI.hpp>

#include "app/CommandLine.h"
#include "app/DebugPages.h"
#include "engine/net/WebRequest.h"

namespace {

// A whole number from 0 to max written as plain digits, or the one-line error that says why not.
std::string ReadWholeNumber(const std::string& name, const std::string& text, uint64_t max,
                            uint64_t& out) {
    if (!CommandLine::ReadDigits(text, out))
        return "dealwick: " + name + ": expected a whole number ≥ 0, got '" + text + "'";
    if (out > max)
        return "dealwick: " + name + ": expected at most " + std::to_string(max) + ", got '" +
               text + "'";
    return "";
}

// A decimal number from lo to hi ("0.25", "3"), or the one-line error that says why not.
std::string ReadNumber(const std::string& name, const std::string& text, float lo, float hi,
                       float& out) {
    const char* end = text.data() + text.size();
    // Read as a double: a float would call a tiny value such as 1e-50 out of range.
    double value = 0.0;
    const auto [stop, ec] = std::from_chars(text.data(), end, value);
    out = static_cast<float>(value);
    if (text.empty() || ec != std::errc() || stop != end || !(value >= lo && value <= hi)) {
        char range[64];
        std::snprintf(range, sizeof range, "%g to %g", lo, hi);
        return "dealwick: " + name + ": expected a number from " + range + ", got '" + text + "'";
    }
    return "";
}

// The words of the command line as typed: numbers are read as text and checked after parsing,
// so a bad one gets one short line.
struct Typed {
    std::string frames, trades, seed, atFrame, window, adFill, adDelay, strategy, recordSeconds;
    std::vector<std::string> sets;
};

// The option table: --help, the man page and the shell completions all read it.
void Describe(CLI::App& app, AppOptions& o, Typed& t) {
    auto& [frames, trades, seed, atFrame, window, adFill, adDelay, strategy, recordSeconds, sets] =
        t;
    app.add_flag("--headless", o.headless, "no window, no audio device");
    app.add_option("--frames", frames, "stop after N frames")->type_name("N");
    app.add_option("--trades", trades, "stop after N finished trades")->type_name("N");
    app.add_flag("--autoplay", o.autoplay, "a built-in player plays through real input events");
    app.add_flag("--stats", o.stats, "after the run, print the CPU time the frames took");
    app.add_option("--seed", seed, "seed the random source")->type_name("S");
    app.add_option("--data-dir", o.dataDir, "where the preference store and local SDK files live")
        ->type_name("DIR");
    app.add_option("--screenshot", o.screenshot, "write a PNG of the frame given by --at-frame")
        ->type_name("FILE");
    app.add_option("--at-frame", atFrame, "the frame --screenshot captures")->type_name("N");
    app.add_option("--window", window, "window size WxH (default 540x960)")->type_name("WxH");
    app.add_option("--ads", o.ads, "the ad network: none or local (default none)")
        ->type_name("NET");
    app.add_option("--ad-fill", adFill, "share of local ad loads that fill, 0 to 1 (default 1)")
        ->type_name("P");
    app.add_option("--ad-delay", adDelay, "seconds a local ad takes to load (default 1)")
        ->type_name("S");
    app.add_flag("--autoplay-videos", o.autoplayVideos,
                 "the autoplay player watches offered rewarded videos to the end");
    app.add_option("--promo-base", o.promoBase,
                   "fetch cross-promotion from this folder at start-up (https://, or http:// "
                   "to 127.0.0.1)")
        ->type_name("URL");
    app.add_option("--strategy", strategy,
                   "how the autoplay player trades: " + sim::StrategyNames() + " (default fair)")
        ->type_name("NAME");
    app.add_option("--set", sets,
                   "override a remote setting or a tuning constant: " + sim::KnownOverrideKeys() +
                       " (repeatable)")
        ->type_name("KEY=VALUE")
        ->allow_extra_args(false);
    app.add_flag("--sim-lines", o.simLines,
                 "with --autoplay: add each trade's collection value and a final player line "
                 "(what dealwick sim reads)");
    app.add_flag("--verbose", o.verbose,
                 "log what the game does on standard error, not only warnings and errors");
    app.add_flag("--fixed-step", o.fixedStep,
                 "in a window, every frame lasts exactly 1/60 s, so a frame is the same picture "
                 "on any machine");
    app.add_option("--record", o.record,
                   "record the run into an MP4 video (H.264 and AAC, 60 frames a second, "
                   "fixed steps)")
        ->type_name("FILE.mp4");
    app.add_option("--record-seconds", recordSeconds, "stop recording and the run after S seconds")
        ->type_name("S");
    app.add_option(
           "--open-page", o.openPage,
           "once the home page is up, open a page for a look or a picture: " + DebugPages::Names())
        ->type_name("NAME");
    CommandLine::AddVersionFlag(app);
    app.footer(
        "Balancing runs:\n"
        "  dealwick sim [--players P] [--trades N] [--out DIR] ...\n"
        "                              simulated players through the headless game\n"
        "  dealwick sim merge RUN... --out DIR\n"
        "                              join runs over different seeds into one\n"
        "  dealwick sim --help         their options");
}

}  // namespace

std::vector<OptionDoc> AppOptionDocs() {
    AppOptions o;
    Typed t;
    CLI::App app;
    Describe(app, o, t);
    std::vector<OptionDoc> docs;
    for (const CLI::Option* opt : app.get_options()) {
        if (opt->get_lnames().empty()) continue;
        docs.push_back({"--" + opt->get_lnames().front(),
                        opt->get_type_size() == 0 ? "" : opt->get_type_name(),
                        opt->get_description()});
    }
    return docs;
}

ParseResult ParseAppOptions(const std::vector<std::string>& args) {
    AppOptions o;
    Typed t;
    CLI::App app{"Dealwick 3D: trade toys across the desk", "dealwick"};
    Describe(app, o, t);
    auto& [frames, trades, seed, atFrame, window, adFill, adDelay, strategy, recordSeconds, sets] =
        t;

    if (auto stop = CommandLine::Parse(app, args, "dealwick"))
        return {std::nullopt, stop->exitCode, std::move(stop->message)};
    const auto given = [&app](const char* name) { return app.count(name) > 0; };
    const auto fail = [](std::string message) {
        return ParseResult{std::nullopt, 2, std::move(message)};
    };
    const struct {
        const char* name;
        const std::string& text;
        uint64_t max;
        int* count;
    } counts[] = {{"--frames", frames, INT_MAX, &o.frames},
                  {"--trades", trades, INT_MAX, &o.trades},
                  {"--at-frame", atFrame, INT_MAX, &o.atFrame}};
    for (const auto& c : counts) {
        if (!given(c.name)) continue;
        uint64_t n = 0;
        if (std::string error = ReadWholeNumber(c.name, c.text, c.max, n); !error.empty())
            return fail(error);
        *c.count = static_cast<int>(n);
    }
    if (given("--seed")) {
        uint64_t n = 0;
        if (std::string error = ReadWholeNumber("--seed", seed, UINT32_MAX, n); !error.empty())
            return fail(error);
        o.seed = static_cast<uint32_t>(n);
        o.seedGiven = true;
    }
    if (given("--window")) {
        int w = 0, h = 0;
        char x = 0, extra = 0;
        if (std::sscanf(window.c_str(), "%d%c%d%c", &w, &x, &h, &extra) != 3 ||
            (x != 'x' && x != 'X') || w < 64 || h < 64 || w > 8192 || h > 8192)
            return fail("dealwick: --window: expected WxH between 64 and 8192, got '" + window +
                        "'");
        o.windowWidth = w;
        o.windowHeight = h;
    }
    if (o.ads != "none" && o.ads != "local")
        return fail("dealwick: --ads: expected none or local, got '" + o.ads + "'");
    if ((given("--ad-fill") || given("--ad-delay")) && o.ads != "local")
        return fail("dealwick: --ad-fill and --ad-delay need --ads local");
    if (given("--ad-fill"))
        if (std::string error = ReadNumber("--ad-fill", adFill, 0.0f, 1.0f, o.adFill);
            !error.empty())
            return fail(error);
    if (given("--ad-delay"))
        if (std::string error = ReadNumber("--ad-delay", adDelay, 0.0f, 3600.0f, o.adDelay);
            !error.empty())
            return fail(error);
    if (given("--promo-base")) {
        if (const std::string why = WebRequest::CheckAddress(o.promoBase); !why.empty())
            return fail("dealwick: --promo-base: " + why);
        // The file names are appended to it: a folder typed without its slash is still a folder.
        if (o.promoBase.back() != '/') o.promoBase += '/';
    }
    if (o.autoplayVideos && !o.autoplay)
        return fail("dealwick: --autoplay-videos needs --autoplay");
    if (given("--strategy")) {
        const auto s = sim::StrategyNamed(strategy);
        if (!s)
            return fail("dealwick: --strategy: expected one of " + sim::StrategyNames() +
                        ", got '" + strategy + "'");
        if (!o.autoplay) return fail("dealwick: --strategy needs --autoplay");
        o.strategy = *s;
    }
    if (o.simLines && !o.autoplay) return fail("dealwick: --sim-lines needs --autoplay");
    for (const std::string& text : sets) {
        sim::Override ov;
        if (std::string error = sim::ParseOverride(text, ov); !error.empty())
            return fail("dealwick: " + error);
        sim::AddOverride(o.overrides, std::move(ov));
    }
    // An empty value would quietly mean the default; whoever typed the option meant a place.
    if (given("--data-dir") && o.dataDir.empty())
        return fail("dealwick: --data-dir: expected a directory, got ''");
    if (given("--screenshot") && o.screenshot.empty())
        return fail("dealwick: --screenshot: expected a file name, got ''");
    if (given("--screenshot") && !given("--at-frame"))
        return fail("dealwick: --screenshot needs --at-frame N");
    if (given("--at-frame") && !given("--screenshot"))
        return fail("dealwick: --at-frame needs --screenshot FILE");
    if (given("--screenshot") && o.headless)
        return fail("dealwick: --screenshot needs a window; drop --headless");
    // Frames count from 1: --at-frame 0 captures the first.
    if (given("--screenshot") && o.frames >= 0 && std::max(1, o.atFrame) > o.frames)
        return fail("dealwick: --at-frame " + atFrame + " comes after the last frame (--frames " +
                    frames + "): no screenshot would be written");
    if (given("--record")) {
        if (o.headless) return fail("dealwick: --record needs a window; drop --headless");
        const std::string& r = o.record;
        const auto lower = [](unsigned char c) { return static_cast<char>(std::tolower(c)); };
        std::string ending = r.size() >= 4 ? r.substr(r.size() - 4) : r;
        std::transform(ending.begin(), ending.end(), ending.begin(), lower);
        if (ending != ".mp4" || r.size() == 4 || r.back() == '/')
            return fail("dealwick: --record: expected a file name ending in .mp4, got '" + r + "'");
        o.fixedStep = true;  // a video's frames each last 1/60 s
    }
    if (given("--record-seconds")) {
        if (!given("--record")) return fail("dealwick: --record-seconds needs --record FILE.mp4");
        float s = 0;
        if (std::string error = ReadNumber("--record-seconds", recordSeconds, 0.1f, 86400.0f, s);
            !error.empty())
            return fail(error);
        o.recordFrames = static_cast<int>(std::lround(s * 60.0f));
        // Whichever ends first, --frames or the recording's length, ends the run.
        o.frames = o.frames < 0 ? o.recordFrames : std::min(o.frames, o.recordFrames);
    }
    if (given("--open-page") && !DebugPages::Known(o.openPage))
        return fail("dealwick: --open-page: no page '" + o.openPage +
                    "'; pages: " + DebugPages::Names());
    return {o, 0, ""};
}
