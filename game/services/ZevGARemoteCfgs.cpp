#include "game/services/ZevGARemoteCfgs.h"

#include <charconv>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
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
}  // namespace

namespace {
struct Applied {
    bool value = false;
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
    int adOn = 0, firstAd = 0, freqAd = 0, freqVip = 0;
    // All four must parse before anything is stored, so a bad value leaves the old set whole
    // and the next call tries again.
    if (!ParseInt(analytics.GetRemoteConfigsValueAsString("ad_on", "1"), adOn) ||
        !ParseInt(analytics.GetRemoteConfigsValueAsString("first_ad", "30"), firstAd) ||
        !ParseInt(analytics.GetRemoteConfigsValueAsString("freq_ad", "20"), freqAd) ||
        !ParseInt(analytics.GetRemoteConfigsValueAsString("freq_vip", "4"), freqVip))
        return;
    ZevRemoteCfgs::SetFirstAdSeconds(firstAd);
    ZevRemoteCfgs::SetAdFequencySeconds(freqAd);
    SetFirstAd(firstAd);
    SetFreqAd(freqAd);
    SetAdOn(adOn == 1);
    SetVipFreq(freqVip);
    Debug::Log("ad_on " + std::to_string(adOn));
    Debug::Log("first_ad " + std::to_string(firstAd));
    Debug::Log("freq_ad " + std::to_string(freqAd));
    m_isUpdate() = true;
    if (ZevAdsHandler* ads = ZevAdsHandler::Instance()) ads->ResetTimer(0);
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
    ZevAdsHandler* ads = ZevAdsHandler::Instance();
    if (!ads) return;
    ads->NoBanner = !isOn;
    ads->NoInterstitial = !isOn;
    // Hiding a shown banner goes to the ad adapters, which come with the ad network.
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
