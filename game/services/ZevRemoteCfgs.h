#pragma once

/// The ad scheduler's timing numbers, kept in the preference store.
class ZevRemoteCfgs {
public:
    /// Seconds before the first interstitial ("first_ad_seconds", 40 when absent).
    static int GetFirstAdSeconds();
    static void SetFirstAdSeconds(int v);
    /// Seconds between later interstitials ("ad_frequency_seconds", 40 when absent).
    static int GetAdFequencySeconds();
    static void SetAdFequencySeconds(int v);
    /// "first_ad_level" (1 when absent); written at start, read by nothing.
    static int GetFirstAdLevel();
    static void SetFirstAdLevel(int v);
    /// "ad_frequency_levels" (1 when absent); written at start, read by nothing.
    static int GetAdFequencyLevels();
    static void SetAdFequencyLevels(int v);
    /// "defaulf_ad" (0 when absent).
    static int GetDefaultAd();
    /// "rating_pop_up" (2 when absent).
    static int GetRatingPopUp();
    static void SetRatingPopUp(int v);
    /// "please_rate_pop_up" (5 when absent).
    static int GetPleaseRatePopUp();
    static void SetPleaseRatePopUp(int v);
};
