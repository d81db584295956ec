#pragma once
#include <string>
#include <vector>

class Engine;

/// The settings a run may override with --set KEY=VALUE, so two runs compare a change: the
/// remote settings (freq_vip, first_ad, freq_ad, ad_on), which reach the game through its
/// analytics service's remote configuration as if the server had sent them, and the opponent's
/// tuning constants, which go into the engine's own tuning. Nothing here outlives the engine.
namespace sim {

/// One override.
struct Override {
    std::string key;
    std::string value;
    bool operator==(const Override&) const = default;
};

/// Reads "KEY=VALUE" into `out`; "" when it is a known key with a usable value, else a
/// one-line error (naming the known keys when the key is unknown).
std::string ParseOverride(const std::string& text, Override& out);
/// Adds an override, replacing an earlier one of the same key (the last one given counts).
void AddOverride(std::vector<Override>& list, Override o);
/// Every known key, comma separated.
std::string KnownOverrideKeys();
/// One known key: its default and what it changes.
struct KnownSetting {
    std::string key, fallback, meaning;
};
/// Every known key, remote settings first, in the order the game lists them.
std::vector<KnownSetting> KnownSettings();
/// The text of `sim --list-settings`: a line per key with its default and meaning.
std::string SettingsList();
/// Puts the overrides into an engine whose game has not started yet.
void ApplyOverrides(Engine& engine, const std::vector<Override>& overrides);

}  // namespace sim
