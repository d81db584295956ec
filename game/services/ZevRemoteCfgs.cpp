/*
 * Reads and writes integer settings straight through the preference store, with no copy held here,
 * so a set value is what the next get returns. Each getter supplies its own fallback for an absent
 * key, and the setters store any number without a range check.
 */
#include "game/services/ZevRemoteCfgs.h"

#include "engine/prefs/Prefs.h"

int ZevRemoteCfgs::GetFirstAdSeconds() {
    return Prefs::GetInt("first_ad_seconds", 40);
}
void ZevRemoteCfgs::SetFirstAdSeconds(int v) {
    Prefs::SetInt("first_ad_seconds", v);
}
int ZevRemoteCfgs::GetAdFequencySeconds() {
    return Prefs::GetInt("ad_frequency_seconds", 40);
}
void ZevRemoteCfgs::SetAdFequencySeconds(int v) {
    Prefs::SetInt("ad_frequency_seconds", v);
}
int ZevRemoteCfgs::GetFirstAdLevel() {
    return Prefs::GetInt("first_ad_level", 1);
}
void ZevRemoteCfgs::SetFirstAdLevel(int v) {
    Prefs::SetInt("first_ad_level", v);
}
int ZevRemoteCfgs::GetAdFequencyLevels() {
    return Prefs::GetInt("ad_frequency_levels", 1);
}
void ZevRemoteCfgs::SetAdFequencyLevels(int v) {
    Prefs::SetInt("ad_frequency_levels", v);
}
int ZevRemoteCfgs::GetDefaultAd() {
    // The key is the name values are stored under; with another spelling, existing values would no
    // longer be found.
    return Prefs::GetInt("defaulf_ad", 0);
}
int ZevRemoteCfgs::GetRatingPopUp() {
    return Prefs::GetInt("rating_pop_up", 2);
}
void ZevRemoteCfgs::SetRatingPopUp(int v) {
    Prefs::SetInt("rating_pop_up", v);
}
int ZevRemoteCfgs::GetPleaseRatePopUp() {
    return Prefs::GetInt("please_rate_pop_up", 5);
}
void ZevRemoteCfgs::SetPleaseRatePopUp(int v) {
    Prefs::SetInt("please_rate_pop_up", v);
}
