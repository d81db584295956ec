/*
 * Splits changes in the collection's total cash into sums by menu page. Sample compares the
 * current total with the last one and books the difference under the page open at that moment.
 * Close reports the sums with their starting value and clears them for the next trade.
 */
#include "app/sim/ValueLedger.h"

#include <fmt/format.h>

#include "game/pages/UIResult2.h"
#include "game/pages/UIShop.h"
#include "game/pages/UIShop2.h"
#include "game/pages/UIShowUnlockObj.h"
#include "game/trading/CharacterEntitySaveData.h"
#include "game/trading/DPResourcesManager.h"
#include "game/ui/UIHandler.h"

void ValueLedger::Sample() {
    // Before the game has its catalogue there is no collection to value yet.
    const DPResourcesManager* catalogue = DPResourcesManager::GameCatalogue();
    if (!catalogue) return;
    const int64_t now = CharacterEntitySaveData::I().GetTotalCash(catalogue);
    if (!m_started) {
        m_started = true;
        m_last = m_before = now;
        return;
    }
    const int64_t change = now - m_last;
    // Moves on before the page checks, so a change no page accounts for is dropped, not booked to
    // a later page.
    m_last = now;
    if (change == 0) return;
    UIHandler* pages = UIHandler::I();
    if (!pages) return;
    // A fall from 500 to 420 here adds -80 to m_shopSells, so that sum stays negative or zero.
    if (pages->IsCurrMenu<UIShop2>())
        (change > 0 ? m_shopBuys : m_shopSells) += change;
    else if (pages->IsCurrMenu<UIShowUnlockObj>() || pages->IsCurrMenu<UIShop>())
        m_unlocks += change;
    else if (pages->IsCurrMenu<UIResult2>())
        m_doubles += change;
}

std::string ValueLedger::Close(int64_t value) {
    std::string words =
        fmt::format("value_before={} shop_buys={} shop_sells={} unlocks={} doubles={}", m_before,
                    m_shopBuys, m_shopSells, m_unlocks, m_doubles);
    // m_last stays as it is, because Sample compares live readings only.
    m_before = value;
    m_shopBuys = m_shopSells = m_unlocks = m_doubles = 0;
    return words;
}
