#pragma once

/// How many stars a trade's earned money is worth: three bars that take 10, 35 and 150 dollars
/// in turn, the last counting full from 0.99.
class StarRating {
public:
    /// Money the first bar takes.
    static constexpr int ONE_STAR = 10;
    /// Money the second bar takes.
    static constexpr int TWO_STAR = 35;
    /// Money the third bar takes.
    static constexpr int THREE_STAR = 150;

    /// Fill of bar i (0, 1 or 2) for the money earned, 0 to 1, the last snapped to 1 from 0.99.
    static float GetBarFill(int index, float earnedMoney);
    /// Full bars for the money earned: 0 below 10, 1 from 10, 2 from 45, 3 from 193.5.
    static int GetStarNumberFromEarnedMoney(float earnedMoney);
};
