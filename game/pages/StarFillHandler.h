#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Image;
class RectTransform;

/// Three star bars (images drawn by fill amount) that fill from the money a trade earned: 10,
/// 35 and 150 dollars per bar in turn, the last one full from 0.99.
class StarFillHandler : public Component {
    DW_COMPONENT(StarFillHandler, Component)
public:
    static constexpr int ONE_STAR = 10;
    static constexpr int TWO_STAR = 35;
    static constexpr int THREE_STAR = 150;

    Ref<Image> m_starFill01;
    Ref<Image> m_starFill02;
    Ref<Image> m_starFill03;

    /// Empties all three bars.
    void ResetMe();
    /// Spreads f (clamped to 0..1) evenly over the bars, a third each, snapped full from 0.99.
    void SetPercentage(float f);
    /// Fills the bars from the money counted so far of a trade that earned tradeMoney. Only the
    /// bars the whole trade fills take part, so a bar never stops part-filled beside the star
    /// count; a negative amount leaves them empty.
    void SetMoneyEarned(int countedMoney, int tradeMoney);
    /// Full bars for the money: 0 below 10, 1 from 10, 2 from 45, 3 from 193.5.
    static int GetStarNumberFromEarnedMoney(float earnedMoney);
    /// Whether bar i (0, 1 or 2) is full; any other index is not.
    bool IsStarFill(int index) const;
    /// How many bars are full.
    int GetNumberStarFilled() const;
    /// Bar 3's rect for 2, bar 2's for 1, bar 1's for anything else.
    RectTransform* GetStarFill(int index) const;

private:
    // Chimes when more stars are full than `filledBefore`.
    void ChimeIfFilled(int filledBefore) const;
    Image* Bar(int index) const;
};
