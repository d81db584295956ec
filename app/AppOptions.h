#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/sim/Overrides.h"
#include "app/sim/Strategy.h"

/// What the command line asked for.
struct AppOptions {
    bool headless = false;
    int frames = -1;  // stop after this many frames (-1: no limit)
    int trades = -1;  // stop after this many finished trades (-1: no limit)
    bool autoplay = false;
    bool stats = false;  // print what the frames cost after the summary
    uint32_t seed = 0;
    bool seedGiven = false;
    std::string dataDir;     // "" = the XDG data directory
    std::string screenshot;  // a PNG path to write
    int atFrame = -1;        // the frame to capture
    int windowWidth = 540, windowHeight = 960;
    std::string ads = "none";     // the ad network: none or local
    float adFill = 1.0f;          // the local network's fill rate, 0 to 1
    float adDelay = 1.0f;         // the local network's load delay, seconds
    bool autoplayVideos = false;  // the autoplay bot watches offered rewarded videos
    std::string promoBase;        // the cross-promotion folder, ending with '/' ("" = off)
    sim::Strategy strategy = sim::Strategy::Fair;  // how the autoplay player trades
    std::vector<sim::Override> overrides;          // --set KEY=VALUE, the last of a key counts
    // For the balancing runner: each trade line also carries the collection's value, and the
    // run ends with a line of the player's standing.
    bool simLines = false;
    bool verbose = false;    // info lines of the log on standard error too, not only warnings
    bool fixedStep = false;  // window frames last exactly 1/60 s, as headless frames do
    std::string record;      // an .mp4 to record the run into ("" = none); implies fixedStep
    int recordFrames = -1;   // --record-seconds as frames (-1: until the run ends)
    std::string openPage;    // a page to open once the home page is up ("" = none)
};

/// One option of the game's command line, for the man page and the shell completions.
struct OptionDoc {
    std::string name;   // "--frames"
    std::string value;  // "N" ("" for a flag)
    std::string help;   // what it does, one line
};

/// The outcome of parsing: options, or an exit code with the text to print.
struct ParseResult {
    std::optional<AppOptions> options;
    int exitCode = 0;
    std::string message;  // help text (exit 0) or a one-line error (exit 2)
};

/// Parses the command line; bad options and values give a one-line error and exit code 2.
ParseResult ParseAppOptions(const std::vector<std::string>& args);

/// The game's options as --help lists them, in that order.
std::vector<OptionDoc> AppOptionDocs();
