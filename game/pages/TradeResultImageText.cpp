/*
 * Hides the four verdict pictures, then shows the one that matches the level's outcome, so a
 * repeated call leaves no earlier verdict up.
 */
#include "game/pages/TradeResultImageText.h"

#include "engine/core/SceneObject.h"
#include "game/trading/FidgetLevel.h"

void TradeResultImageText::UpdateText(const FidgetLevel& levelEntity) {
    for (SceneObject* o :
         {m_tradeCanceled.get(), m_tradeFair.get(), m_tradeGood.get(), m_tradeBad.get()})
        if (o) o->SetActive(false);
    // A cancelled trade also counts as a draw, so it is asked first.
    const bool fair = !levelEntity.IsCanceled() && levelEntity.IsDrawWin() && m_tradeFair;
    SceneObject* shown = levelEntity.IsCanceled()    ? m_tradeCanceled.get()
                         : fair                      ? m_tradeFair.get()
                         : levelEntity.IsPlayerWin() ? m_tradeGood.get()
                                                     : m_tradeBad.get();
    // The reference for the outcome may be unset; then no picture is shown.
    if (shown) shown->SetActive(true);
}
