/*
 * Restarts the scheduler's interstitial clock when an interstitial closes, if a scheduler exists.
 */
#include "game/services/ZevAdsEntity.h"

#include "game/services/ZevAdsHandler.h"

void ZevAdsEntity::OnInterstitialEnd() {
    if (!ZevAdsHandler::bInstalled()) return;
    if (ZevAdsHandler* ads = ZevAdsHandler::Instance()) ads->ResetTimer(0);
}
