#include "game/services/ZevGARemoteCfgs.h"

#include <charconv>

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PrefStore.h"
#include "engine/prefs/Prefs.h"
#include "game/services/ZevAdsHandler.h"
#include "game/services/ZevRemoteCfgs.h"
#include "sdk/analytics/Analytics.h"

namespace {

bool ParseInt(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end && !text.empty();
}

// One remote key; a bad value says why in `problem` (the first one found is kept).
std::optional<int> ReadSetting(const Analytics& analytics, const ZevGARemoteCfgs::Setting& s,
                               std::string& problem) {
    const std::string text = analytics.GetRemoteConfigsValueAsString(s.key, s.fallback);
    std::string why;
    if (const auto v = ZevGARemoteCfgs::ParseSetting(text, s.min, why)) return v;
    if (problem.empty()) problem = fmt::format("remote setting {}: {}", s.key, why);
    return std::nullopt;
}

}  // namespace

std::optional<int> ZevGARemoteCfgs::ParseSetting(const std::string& text, int min,
                                                 std::string& why) {
    int v = 0;
    if (!ParseInt(text, v)) {
        why = fmt::format("expected a whole number, got '{}'", text.substr(0, 40));
        return std::nullopt;
    }
    if (v < min) {
        why = fmt::format("expected at least {}, got {}", min, v);
        return std::nullopt;
    }
    return v;
}

namespace {
struct Applied {
    bool value = false;
    std::string lastProblem;  // said once until it changes
};
}  // namespace

bool& ZevGARemoteCfgs::m_isUpdate() {
    return Engine::Get().Service<Applied>().value;
}

void ZevGARemoteCfgs::Init() {
    ZevRemoteCfgs::SetFirstAdLevel(1000000);
    ZevRemoteCfgs::SetAdFequencyLevels(1000000);
    ZevRemoteCfgs::SetFirstAdSeconds(GetFirstAd());
    ZevRemoteCfgs::SetAdFequencySeconds(GetFreqAd());
    SetAdOn(IsAdOn());
}

void ZevGARemoteCfgs::UpdateConfigs() {
    Analytics& analytics = Analytics::Get();
    if (m_isUpdate() || !analytics.IsRemoteConfigsReady()) return;
    // The four go together or not at all: half a schedule from two configurations is neither.
    std::string problem;
    const auto adOn = ReadSetting(analytics, AD_ON, problem);
    const auto firstAd = ReadSetting(analytics, FIRST_AD, problem);
    const auto freqAd = ReadSetting(analytics, FREQ_AD, problem);
    const auto freqVip = ReadSetting(analytics, FREQ_VIP, problem);
    if (!adOn || !firstAd || !freqAd || !freqVip) {
        // Tried again at the next call: the configuration may be mended meanwhile.
        std::string& said = Engine::Get().Service<Applied>().lastProblem;
        if (said != problem)
            Debug::LogWarning(problem + "; no setting changes until all four are good");
        said = problem;
        return;
    }
    {
        PrefStore::Transaction together(Engine::Get().prefs());
        SetFirstAd(*firstAd);
        SetFreqAd(*freqAd);
        SetAdOn(*adOn == 1);
        SetVipFreq(*freqVip);
        together.Commit();
    }
    Debug::Log("first_ad " + std::to_string(*firstAd));
    Debug::Log("freq_ad " + std::to_string(*freqAd));
    Debug::Log("ad_on " + std::to_string(*adOn));
    m_isUpdate() = true;
    // Only a scheduler that exists: making it here would put it before the cross-promotion
    // handler in the start-up order. A later one starts its clock itself.
    if (ZevAdsHandler* ads = ZevAdsHandler::Existing()) ads->ResetTimer(0);
}

int ZevGARemoteCfgs::GetFirstAd() {
    return Prefs::GetInt("first_ad", 30);
}

void ZevGARemoteCfgs::SetFirstAd(int v) {
    Prefs::SetInt("first_ad", v);
    ZevRemoteCfgs::SetFirstAdSeconds(GetFirstAd());
}

int ZevGARemoteCfgs::GetFreqAd() {
    return Prefs::GetInt("freq_ad", 20);
}

void ZevGARemoteCfgs::SetFreqAd(int v) {
    Prefs::SetInt("freq_ad", v);
    ZevRemoteCfgs::SetAdFequencySeconds(GetFreqAd());
}

bool ZevGARemoteCfgs::IsAdOn() {
    return Prefs::GetInt("ad_on", 1) == 1;
}

void ZevGARemoteCfgs::SetAdOn(bool isOn) {
    Prefs::SetInt("ad_on", isOn ? 1 : 0);
    // A scheduler made later reads the stored value when it is created (ApplyAdOn).
    if (ZevAdsHandler* ads = ZevAdsHandler::Existing()) ApplyAdOn(*ads);
}

void ZevGARemoteCfgs::ApplyAdOn(ZevAdsHandler& ads) {
    const bool isOn = IsAdOn();
    ads.NoBanner = !isOn;
    ads.NoInterstitial = !isOn;
    // Straight to the adapters: the scheduler's own HideBanner now refuses (NoBanner).
    if (!isOn)
        for (ZevAdsEntity* adapter : ads.m_adsList) adapter->HideBanner();
}

int ZevGARemoteCfgs::GetVipFreq() {
    // The round divides the trade number by this value: a stored 0 or less must not reach it.
    const int v = Prefs::GetInt("freq_vip", DEFAULT_VIP_FREQ);
    return v < 1 ? DEFAULT_VIP_FREQ : v;
}

void ZevGARemoteCfgs::SetVipFreq(int v) {
    if (v < 1) {
        Debug::LogWarning("freq_vip " + std::to_string(v) + " refused: it must be at least 1");
        return;
    }
    Prefs::SetInt("freq_vip", v);
}
