#pragma once
#include "engine/core/Ref.h"
#include "game/ui/UIPage.h"

class MCounter;
class StarFillHandler;
class UIRankList;
class ZevText;

/// The older result page, kept in the screen set though nothing opens it: a title for a
/// completed or cancelled trade, the toys given and received (when its lists are set), the
/// collection's value counting up and three star bars that always fill completely.
class UIResult : public UIPage {
    DW_COMPONENT(UIResult, UIPage)
public:
    /// Seconds the star bars take to fill.
    static constexpr float FILL_TIME = 1.0f;
    /// Seconds the collection value takes to count up.
    static constexpr float COUNT_TIME = 0.75f;

    Ref<ZevText> m_titleText;
    /// What the opponent collects and what the player collects; optional.
    Ref<UIRankList> m_oppList, m_playerList;
    Ref<StarFillHandler> m_starFill;
    /// The collection's value.
    Ref<MCounter> m_moneyCounter;

    /// The title for the round's outcome (completed without a round director), the lists
    /// filled from the round, the bars emptied, the value counted from nothing.
    void OnEnable() override;
    /// The page's own step, then the bars fill.
    void OnFrame() override;
    /// "TRADING COMPLETED" or "TRADING CANCELED!" in the page's rich text.
    static const char* TitleFor(bool canceled);
};
