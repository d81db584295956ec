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

// CLI11 checks each value as it is parsed: these read a good one into its place in the options
// and say in a few words why a bad one is not (CLI11 puts the option's name before them). The
// value stays bound as typed text, so CLI11's own conversion (which reads "010" as octal) never
// runs on it.

// A whole number from 0 to max written as plain digits.
template <typename T>
CLI::Validator WholeNumber(T& out, uint64_t max) {
    return {[&out, max](const std::string& text) -> std::string {
                uint64_t n = 0;
                if (!CommandLine::ReadDigits(text, n))
                    return "expected a whole number ≥ 0, got '" + text + "'";
                if (n > max)
                    return "expected at most " + std::to_string(max) + ", got '" + text + "'";
                out = static_cast<T>(n);
                return "";
            },
            ""};
}

// A decimal number from lo to hi ("0.25", "3").
CLI::Validator Number(float& out, float lo, float hi) {
    return {
        [&out, lo, hi](const std::string& text) -> std::string {
            const char* end = text.data() + text.size();
            // Read as a double: a float would call a tiny value such as 1e-50 out of range.
            double value = 0.0;
            const auto [stop, ec] = std::from_chars(text.data(), end, value);
            if (text.empty() || ec != std::errc() || stop != end || !(value >= lo && value <= hi)) {
                char range[64];
                std::snprintf(range, sizeof range, "%g to %g", lo, hi);
                return "expected a number from " + std::string(range) + ", got '" + text + "'";
            }
            out = static_cast<float>(value);
            return "";
        },
        ""};
}

// A window size WxH, each side from 64 to 8192.
CLI::Validator WindowSize(int& width, int& height) {
    return {[&width, &height](const std::string& text) -> std::string {
                int w = 0, h = 0;
                char x = 0, extra = 0;
                if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &extra) != 3 ||
                    (x != 'x' && x != 'X') || w < 64 || h < 64 || w > 8192 || h > 8192)
                    return "expected WxH between 64 and 8192, got '" + text + "'";
                width = w;
                height = h;
                return "";
            },
            ""};
}

// Any text but the empty one: an empty value would quietly mean the default, and whoever typed
// the option meant a place.
CLI::Validator NotEmpty(const char* what) {
    return {[what](const std::string& text) -> std::string {
                return text.empty() ? "expected " + std::string(what) + ", got ''" : "";
            },
            ""};
}

// One of the listed words.
CLI::Validator OneOf(const std::vector<std::string>& words) {
    return {[words](const std::string& text) -> std::string {
                if (std::find(words.begin(), words.end(), text) != words.end()) return "";
                std::string list;
                for (const std::string& w : words) list += (list.empty() ? "" : " or ") + w;
                return "expected " + list + ", got '" + text + "'";
            },
            ""};
}

// A strategy's name.
CLI::Validator KnownStrategy(sim::Strategy& out) {
    return {[&out](const std::string& text) -> std::string {
                const auto s = sim::StrategyNamed(text);
                if (!s) return "expected one of " + sim::StrategyNames() + ", got '" + text + "'";
                out = *s;
                return "";
            },
            ""};
}

// A cross-promotion folder the game may fetch from, passed on ending in its slash: the file
// names are appended to it, and a folder typed without its slash is still a folder.
CLI::Validator PromoFolder() {
    return {[](std::string& text) -> std::string {
                if (std::string why = WebRequest::CheckAddress(text); !why.empty()) return why;
                if (text.back() != '/') text += '/';
                return "";
            },
            ""};
}

// A page --open-page knows.
CLI::Validator KnownPage() {
    return {[](const std::string& text) -> std::string {
                return DebugPages::Known(text)
                           ? ""
                           : "no page '" + text + "'; pages: " + DebugPages::Names();
            },
            ""};
}

// A file name ending in .mp4 (in any case), more than the ending.
CLI::Validator Mp4Name() {
    return {[](const std::string& r) -> std::string {
                const auto lower = [](unsigned char c) {
                    return static_cast<char>(std::tolower(c));
                };
                std::string ending = r.size() >= 4 ? r.substr(r.size() - 4) : r;
                std::transform(ending.begin(), ending.end(), ending.begin(), lower);
                if (ending != ".mp4" || r.size() == 4 || r.back() == '/')
                    return "expected a file name ending in .mp4, got '" + r + "'";
                return "";
            },
            ""};
}

// Options that mean nothing without another, or that a headless run cannot do.
const CommandLine::Pairings kPairings = {
    {{"--autoplay-videos", "--autoplay", "--autoplay-videos needs --autoplay"},
     {"--strategy", "--autoplay", "--strategy needs --autoplay"},
     {"--sim-lines", "--autoplay", "--sim-lines needs --autoplay"},
     {"--screenshot", "--at-frame", "--screenshot needs --at-frame N"},
     {"--at-frame", "--screenshot", "--at-frame needs --screenshot FILE"},
     {"--record-seconds", "--record", "--record-seconds needs --record FILE.mp4"}},
    {{"--screenshot", "--headless", "--screenshot needs a window; drop --headless"},
     {"--record", "--headless", "--record needs a window; drop --headless"}}};

// The words of the command line as typed, which the checks read into the options.
struct Typed {
    std::string frames, trades, seed, atFrame, window, adFill, adDelay, strategy, recordSeconds;
    std::vector<std::string> sets;
    float recordLength = 0;  // --record-seconds, read
};

// The option table: --help, the man page and the shell completions all read it.
void Describe(CLI::App& app, AppOptions& o, Typed& t) {
    app.add_flag("--headless", o.headless, "no window, no audio device");
    app.add_option("--frames", t.frames, "stop after N frames")
        ->type_name("N")
        ->check(WholeNumber(o.frames, INT_MAX));
    app.add_option("--trades", t.trades, "stop after N finished trades")
        ->type_name("N")
        ->check(WholeNumber(o.trades, INT_MAX));
    app.add_flag("--autoplay", o.autoplay, "a built-in player plays through real input events");
    app.add_flag("--stats", o.stats, "after the run, print the CPU time the frames took");
    app.add_option("--seed", t.seed, "seed the random source")
        ->type_name("S")
        ->check(WholeNumber(o.seed, UINT32_MAX));
    app.add_option("--data-dir", o.dataDir, "where the preference store and local SDK files live")
        ->type_name("DIR")
        ->check(NotEmpty("a directory"));
    app.add_option("--screenshot", o.screenshot, "write a PNG of the frame given by --at-frame")
        ->type_name("FILE")
        ->check(NotEmpty("a file name"));
    app.add_option("--at-frame", t.atFrame, "the frame --screenshot captures")
        ->type_name("N")
        ->check(WholeNumber(o.atFrame, INT_MAX));
    app.add_option("--window", t.window, "window size WxH (default 540x960)")
        ->type_name("WxH")
        ->check(WindowSize(o.windowWidth, o.windowHeight));
    app.add_option("--ads", o.ads, "the ad network: none or local (default none)")
        ->type_name("NET")
        ->check(OneOf({"none", "local"}));
    app.add_option("--ad-fill", t.adFill, "share of local ad loads that fill, 0 to 1 (default 1)")
        ->type_name("P")
        ->check(Number(o.adFill, 0.0f, 1.0f));
    app.add_option("--ad-delay", t.adDelay, "seconds a local ad takes to load (default 1)")
        ->type_name("S")
        ->check(Number(o.adDelay, 0.0f, 3600.0f));
    app.add_flag("--autoplay-videos", o.autoplayVideos,
                 "the autoplay player watches offered rewarded videos to the end");
    app.add_option("--promo-base", o.promoBase,
                   "fetch cross-promotion from this folder at start-up (https://, or http:// "
                   "to 127.0.0.1)")
        ->type_name("URL")
        ->transform(PromoFolder());
    app.add_option("--strategy", t.strategy,
                   "how the autoplay player trades: " + sim::StrategyNames() + " (default fair)")
        ->type_name("NAME")
        ->check(KnownStrategy(o.strategy));
    app.add_option("--set", t.sets,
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
        ->type_name("FILE.mp4")
        ->check(Mp4Name());
    app.add_option("--record-seconds", t.recordSeconds,
                   "stop recording and the run after S seconds")
        ->type_name("S")
        ->check(Number(t.recordLength, 0.1f, 86400.0f));
    app.add_option(
           "--open-page", o.openPage,
           "once the home page is up, open a page for a look or a picture: " + DebugPages::Names())
        ->type_name("NAME")
        ->check(KnownPage());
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
    if (auto stop = CommandLine::Parse(app, args, "dealwick", kPairings))
        return {std::nullopt, stop->exitCode, std::move(stop->message)};
    const auto given = [&app](const char* name) { return app.count(name) > 0; };
    const auto fail = [](std::string message) {
        return ParseResult{std::nullopt, 2, std::move(message)};
    };
    o.seedGiven = given("--seed");
    if ((given("--ad-fill") || given("--ad-delay")) && o.ads != "local")
        return fail("dealwick: --ad-fill and --ad-delay need --ads local");
    for (const std::string& text : t.sets) {
        sim::Override ov;
        if (std::string error = sim::ParseOverride(text, ov); !error.empty())
            return fail("dealwick: " + error);
        sim::AddOverride(o.overrides, std::move(ov));
    }
    // Frames count from 1: --at-frame 0 captures the first.
    if (given("--screenshot") && o.frames >= 0 && std::max(1, o.atFrame) > o.frames)
        return fail("dealwick: --at-frame " + t.atFrame + " comes after the last frame (--frames " +
                    t.frames + "): no screenshot would be written");
    if (given("--record")) o.fixedStep = true;  // a video's frames each last 1/60 s
    if (given("--record-seconds")) {
        o.recordFrames = static_cast<int>(std::lround(t.recordLength * 60.0f));
        // Whichever ends first, --frames or the recording's length, ends the run.
        o.frames = o.frames < 0 ? o.recordFrames : std::min(o.frames, o.recordFrames);
    }
    return {o, 0, ""};
}
