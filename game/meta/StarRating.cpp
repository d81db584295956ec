/*
 * Spreads earned money over three bars that fill one after another, then counts the full bars as
 * stars.
 */
#include "game/meta/StarRating.h"

#include "engine/core/Mathf.h"

float StarRating::GetBarFill(int index, float earnedMoney) {
    if (earnedMoney < 0.0f) return 0.0f;
    switch (index) {
        case 0:
            return Mathf::Clamp01(earnedMoney / ONE_STAR);
        case 1:
            // 30 dollars give (30 - 10) / 35, about 0.57; below 10 dollars the clamp holds the bar
            // at 0.
            return Mathf::Clamp01((earnedMoney - ONE_STAR) / TWO_STAR);
        case 2: {
            // The last bar reads as full from 0.99, so 193.5 dollars already give the third star.
            const float f = Mathf::Clamp01((earnedMoney - ONE_STAR - TWO_STAR) / THREE_STAR);
            return f >= 0.99f ? 1.0f : f;
        }
        default:
            return 0.0f;
    }
}

int StarRating::GetStarNumberFromEarnedMoney(float earnedMoney) {
    int n = 0;
    for (int i = 0; i < 3; ++i)
        if (GetBarFill(i, earnedMoney) >= 1.0f) ++n;
    return n;
}
