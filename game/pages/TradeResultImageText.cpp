/*
 * Hides all three verdict pictures and then activates the one that fits the trade, skipping any
 * that is unassigned.
 */
#include "game/pages/TradeResultImageText.h"

#include "engine/core/SceneObject.h"
#include "game/trading/FidgetLevel.h"

void TradeResultImageText::UpdateText(const FidgetLevel& levelEntity) {
    for (SceneObject* o : {m_tradeCanceled.get(), m_tradeGood.get(), m_tradeBad.get()})
        if (o) o->SetActive(false);
    // Cancellation is tested first, so a cancelled trade never shows as won or lost.
    SceneObject* shown = levelEntity.IsCanceled()    ? m_tradeCanceled.get()
                         : levelEntity.IsPlayerWin() ? m_tradeGood.get()
                                                     : m_tradeBad.get();
    if (shown) shown->SetActive(true);
}
