/*
 * Lists, parses and applies the --set overrides. The keys come from two tables, the remote
 * settings and the opponent's tuning keys, and both parsing and applying look in the remote table
 * first. ParseOverride only checks and splits the text; ApplyOverrides later writes tuning values
 * straight into the engine's tuning service and collects remote values for one overlay around the
 * analytics service.
 */
#include "app/sim/Overrides.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <memory>

#include <fmt/format.h>

#include "app/sim/RemoteConfigOverlay.h"
#include "engine/core/Assert.h"
#include "engine/core/Engine.h"
#include "game/services/ZevGARemoteCfgs.h"
#include "game/trading/OpponentBrain.h"
#include "sdk/analytics/Analytics.h"
#include "sdk/analytics/LocalAnalytics.h"

namespace sim {

namespace {

// A tuning constant is a factor: money received per money given.
constexpr float kTuningMax = 100.0f;

// The result points into the settings table itself; nullptr means the key is not a remote setting.
const ZevGARemoteCfgs::Setting* FindRemote(const std::string& key) {
    for (const ZevGARemoteCfgs::Setting& k : ZevGARemoteCfgs::SETTINGS)
        if (key == k.key) return &k;
    return nullptr;
}

const OpponentBrain::TuningKey* FindTuning(const std::string& key) {
    for (const OpponentBrain::TuningKey& k : OpponentBrain::TuningKeys())
        if (key == k.name) return &k;
    return nullptr;
}

bool ReadFactor(const std::string& text, float& out) {
    const char* end = text.data() + text.size();
    const auto [stop, ec] = std::from_chars(text.data(), end, out);
    // The whole text must be a number, so "1.5x" fails on the leftover "x". The range test also
    // turns away "inf" and "nan", which from_chars reads. After a failure `out` may hold the
    // rejected number.
    return !text.empty() && ec == std::errc() && stop == end && out >= 0.0f && out <= kTuningMax;
}

}  // namespace

std::string KnownOverrideKeys() {
    std::string out;
    for (const ZevGARemoteCfgs::Setting& k : ZevGARemoteCfgs::SETTINGS)
        out += (out.empty() ? "" : ", ") + std::string(k.key);
    for (const OpponentBrain::TuningKey& k : OpponentBrain::TuningKeys())
        out += ", " + std::string(k.name);
    return out;
}

std::vector<KnownSetting> KnownSettings() {
    std::vector<KnownSetting> out;
    for (const ZevGARemoteCfgs::Setting& k : ZevGARemoteCfgs::SETTINGS)
        out.push_back({k.key, k.fallback, std::string("remote setting: ") + k.meaning});
    // The defaults come from a fresh Tuning, not from an engine's, so overrides already applied do
    // not show up here.
    const OpponentBrain::Tuning defaults;
    for (const OpponentBrain::TuningKey& k : OpponentBrain::TuningKeys())
        out.push_back(
            {k.name, fmt::format("{}", defaults.*(k.field)), std::string("tuning: ") + k.meaning});
    return out;
}

std::string SettingsList() {
    size_t width = 0;
    const std::vector<KnownSetting> all = KnownSettings();
    // The 1 is for the "=" between key and default.
    for (const KnownSetting& k : all) width = std::max(width, k.key.size() + k.fallback.size() + 1);
    std::string out;
    for (const KnownSetting& k : all) {
        const std::string keyValue = k.key + "=" + k.fallback;
        // Pads each entry to the longest plus two blanks: with a width of 12, "ad_on=1" (7
        // characters) gets 7 blanks.
        out += keyValue + std::string(width - keyValue.size() + 2, ' ') + k.meaning + "\n";
    }
    return out + "(--set KEY=VALUE changes one for every player of a run; shown: the defaults)\n";
}

std::string ParseOverride(const std::string& text, Override& out) {
    // The first "=" splits, so a value may contain others. An empty key is refused here; an empty
    // value is left to the key's own check.
    const size_t eq = text.find('=');
    if (eq == std::string::npos || eq == 0) return "--set: expected KEY=VALUE, got '" + text + "'";
    out.key = text.substr(0, eq);
    out.value = text.substr(eq + 1);
    if (const ZevGARemoteCfgs::Setting* remote = FindRemote(out.key)) {
        // The game's own check of a remote value, so what passes here is what it takes.
        std::string why;
        if (!ZevGARemoteCfgs::ParseSetting(out.value, remote->min, why))
            return "--set " + out.key + ": " + why;
        return "";
    }
    if (FindTuning(out.key)) {
        float v = 0.0f;
        if (!ReadFactor(out.value, v))
            return "--set " + out.key + ": expected a number from 0 to 100, got '" + out.value +
                   "'";
        return "";
    }
    return "--set: unknown key '" + out.key + "'; known keys: " + KnownOverrideKeys();
}

// A replaced value keeps its key's first place in the list, so the list holds each key once if it
// did before.
void AddOverride(std::vector<Override>& list, Override o) {
    for (Override& old : list)
        if (old.key == o.key) {
            old.value = std::move(o.value);
            return;
        }
    list.push_back(std::move(o));
}

void ApplyOverrides(Engine& engine, const std::vector<Override>& overrides) {
    std::map<std::string, std::string> remote;
    for (const Override& o : overrides) {
        Override checked;
        // Joins and parses the pair again, so overrides that did not come from the command line
        // meet the same checks.
        DW_ASSERT(ParseOverride(o.key + "=" + o.value, checked).empty(),
                  "an override must pass ParseOverride before it is applied");
        if (FindRemote(o.key)) {
            remote[o.key] = o.value;
        } else if (const OpponentBrain::TuningKey* t = FindTuning(o.key)) {
            float v = 0.0f;
            if (ReadFactor(o.value, v)) engine.Service<OpponentBrain::Tuning>().*(t->field) = v;
        }
    }
    // With tuning overrides alone the analytics service is left as it is.
    if (remote.empty()) return;
    // Over the service the game would make for itself, so its file and events stay as they are.
    engine.SetService<Analytics>(std::make_unique<RemoteConfigOverlay>(
        std::make_unique<LocalAnalytics>(engine.options().dataDir), std::move(remote)));
}

}  // namespace sim
