#pragma once
#include <climits>
#include <optional>
#include <string>

class ZevAdsHandler;

/// The remote settings, copied once per process from the analytics service's remote
/// configuration into the preference store, where the game reads them.
class ZevGARemoteCfgs {
public:
    /// The VIP offer frequency used when the stored one is unusable.
    static constexpr int DEFAULT_VIP_FREQ = 4;

    /// A remote setting: its key, the value it has when the remote side sends none, and the
    /// least whole number the game takes (seconds cannot be negative, the VIP frequency divides
    /// the trade number; "ad_on" is on for 1 and off for any other whole number), and what it
    /// changes, for the simulator's list of settings.
    struct Setting {
        const char* key;
        const char* fallback;
        int min;
        const char* meaning;
    };
    static constexpr Setting FREQ_VIP{"freq_vip", "4", 1,
                                      "the VIP trader is offered on every trade number divisible "
                                      "by this"};
    static constexpr Setting FIRST_AD{"first_ad", "30", 0, "seconds before the first interstitial"};
    static constexpr Setting FREQ_AD{"freq_ad", "20", 0, "seconds between later interstitials"};
    static constexpr Setting AD_ON{"ad_on", "1", INT_MIN,
                                   "interstitials and the banner show for 1, not for any other "
                                   "number"};
    /// Every remote setting the game reads.
    static constexpr Setting SETTINGS[] = {FREQ_VIP, FIRST_AD, FREQ_AD, AD_ON};

    /// Start-of-process step: the last known values (or the defaults) take effect at once.
    static void Init();
    /// Applies the remote values, the first time they are ready in this process: all four
    /// together (stored as one change) or none. A bad one keeps every stored value, is said in
    /// one warning naming it, and the next call tries again.
    static void UpdateConfigs();
    /// A remote value as a whole number of at least `min`; nothing (and the reason) otherwise.
    static std::optional<int> ParseSetting(const std::string& text, int min, std::string& why);

    /// Seconds before the first interstitial ("first_ad", 30).
    static int GetFirstAd();
    static void SetFirstAd(int v);
    /// Seconds between later interstitials ("freq_ad", 20).
    static int GetFreqAd();
    static void SetFreqAd(int v);
    /// Interstitials and the banner are on ("ad_on" holds 1; default on).
    static bool IsAdOn();
    static void SetAdOn(bool isOn);
    /// Puts the stored "ad_on" into a scheduler: it stops interstitials and the banner when off.
    static void ApplyAdOn(ZevAdsHandler& ads);
    /// The VIP offer comes on every trade number divisible by this ("freq_vip", 4); never below 1.
    static int GetVipFreq();
    /// Stores the VIP frequency; a value below 1 is refused.
    static void SetVipFreq(int v);

    /// The remote values were applied in the current engine's run.
    static bool& m_isUpdate();
};
