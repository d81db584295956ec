/*
 * Pins the amounts at which stars are earned and how far each bar is filled in between.
 */
#include <gtest/gtest.h>

#include "game/meta/StarRating.h"

namespace {

TEST(MetaStarRating, StarsFromEarnedMoney) {
    const std::pair<float, int> cases[] = {{-20, 0}, {0, 0},   {9, 0},      {10, 1},  {44, 1},
                                           {45, 2},  {193, 2}, {193.5f, 3}, {194, 3}, {5000, 3}};
    for (auto [money, stars] : cases)
        EXPECT_EQ(StarRating::GetStarNumberFromEarnedMoney(money), stars) << money;
    // 44 leaves the second bar almost full; 193 the third at 0.987.
    EXPECT_NEAR(StarRating::GetBarFill(1, 44), 34.0f / 35.0f, 1e-6);
    // The third bar starts at 45 and spans 150: 193 - 45 = 148.
    EXPECT_NEAR(StarRating::GetBarFill(2, 193), 148.0f / 150.0f, 1e-6);
    EXPECT_EQ(StarRating::GetBarFill(0, -20), 0.0f);
    // Index 3 is past the last bar and gives 0.
    EXPECT_EQ(StarRating::GetBarFill(3, 1000), 0.0f);
}

}  // namespace
