#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace CLI {
class App;
}

/// What the game's and the simulator's command lines share: the same words for the same
/// mistakes, so a person learns one way of reading them.
namespace CommandLine {

/// Plain digits ("42", never "+4", "-1" or "4x") read into out; a number past 64 bits reads as
/// UINT64_MAX, so a range check still refuses it.
bool ReadDigits(const std::string& text, uint64_t& out);

/// Adds --version, which prints the version line and exits 0.
void AddVersionFlag(CLI::App& app);

/// What a parse ended with when it does not go on: help (exit 0) or a one-line error (exit 2).
struct Stop {
    int exitCode = 0;
    std::string message;
};

/// The message with each quoted value ('...') longer than 60 bytes cut to its start and its
/// length, so a huge argument does not fill the terminal.
std::string Shorten(const std::string& message);

/// Two options of which one means nothing without the other (a need) or cannot go with it (a
/// clash), and the line a person reads when that is so ("--strategy needs --autoplay").
struct Pairing {
    std::string option, other, says;
};
struct Pairings {
    std::vector<Pairing> needs, clashes;
};

/// Parses the words with the app, CLI11 checking the pairings; nothing when they parsed, else
/// help, the version or the error, its line starting with `who` ("dealwick", "dealwick sim").
std::optional<Stop> Parse(CLI::App& app, const std::vector<std::string>& args,
                          const std::string& who, const Pairings& pairings = {});

}  // namespace CommandLine
