#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Image;
class MCounter;

/// The result page's two value bars, what the player gets over what the player gives: each as
/// long as its side's total against the larger total (the larger full, an even swap two full
/// bars, nothing traded two empty ones). They grow with the lists' totals as those count up, so a
/// tap that finishes the counts finishes the bars too.
class TradeValueBars : public Component {
    DW_COMPONENT(TradeValueBars, Component)
public:
    /// The bars' fills; each spans its track from the left edge to its length.
    Ref<Image> m_getFill, m_giveFill;
    /// The lists' totals the bars follow: the player's list and the opponent's.
    Ref<MCounter> m_getTotal, m_giveTotal;

    /// Two bar lengths, 0 to 1.
    struct Lengths {
        float get = 0.0f, give = 0.0f;
    };
    /// The lengths of the bars for those values shown, against the larger of the totals counted
    /// toward; a value below 0 counts as 0.
    static Lengths For(int get, int give, int largest);
    /// The lengths now shown.
    Lengths Shown() const { return m_shown; }

    /// Follows the totals, after the frame's counting (and a tap that finished it).
    void OnLateFrame() override;

private:
    Lengths m_shown;
};
