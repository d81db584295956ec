/*
 * Checks by pixel colour what the player sees of the local ad network and the review dialog, in a
 * real game window. Both tests boot the game, drive it with frames and mouse clicks, take shots
 * along the way and compare areas or single points of them with known colours. Positions come from
 * the window size or from the widgets' own screen rectangles, so they follow the layout. When Boot
 * returns false there is no OpenGL context, and the test is skipped.
 */
#include <cmath>

#include "GameWindowHarness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/meta/UserData.h"
#include "game/services/ZevInAppReview.h"
#include "game/trading/CharacterEntity.h"
#include "game/trading/FidgetLevel.h"
#include "game/trading/FidgetNode.h"
#include "game/trading/FidgetObj.h"
#include "game/trading/LevelManager.h"
#include "game/trading/PBGameManager.h"
#include "game/trading/UIInventoryList.h"
#include "sdk/ads/LocalAdNetwork.h"
#include "sdk/review/LocalReview.h"

namespace {

using Frame = WindowHarness::Frame;

// The local network's colours as they show on screen.
constexpr Color kBanner(0.98f, 0.86f, 0.30f);
constexpr Color kCardBack(0.07f, 0.08f, 0.12f);
constexpr Color kVideoScreen(0.20f, 0.42f, 0.78f);
constexpr Color kBarFill(0.98f, 0.78f, 0.18f);
constexpr Color kBarBack(0.30f, 0.31f, 0.36f);
constexpr Color kStripBar(0.13f, 0.12f, 0.21f);

// The sum of the gaps in red, green and blue, from 0 to 3 for channels between 0 and 1; alpha is
// ignored. A limit of 0.15 lets each channel be off by about 0.05.
float Distance(const Color& a, const Color& b) {
    return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b);
}

// The share of pixels of a rectangle close to a colour.
float ShareNear(const Frame& f, const Rect& r, const Color& c) {
    // Every second pixel is read in both directions, about a quarter of the area. A 100 by 40
    // rectangle takes 50 × 20 = 1000 reads.
    int hits = 0, all = 0;
    for (float y = r.yMin(); y < r.yMax(); y += 2.0f)
        for (float x = r.xMin(); x < r.xMax(); x += 2.0f) {
            ++all;
            hits += Distance(f.At(x, y), c) < 0.15f;
        }
    // An empty rectangle gives 0, not a division by zero.
    return all ? static_cast<float>(hits) / all : 0.0f;
}

// The game in a window on the local ad network: the banner under the strip, then the special
// toy's rewarded video watched to its end.
class AppAdsWindow : public GameWindowHarness {
protected:
    AppAdsWindow() : GameWindowHarness("dw_ads_window") {}

    bool Boot() {
        return BootGame(11, [this] {
            UserData::ClearFirstTrade();  // the first trade has no special offer
            auto network =
                std::make_unique<LocalAdNetwork>(LocalAdNetwork::Settings{1.0f, 0.5f, 11});
            ads = network.get();
            AdMediation::Set(std::move(network));
        });
    }

    LocalAdNetwork* ads = nullptr;
};

TEST_F(AppAdsWindow, TheBannerSitsUnderTheStripAndTheVideoCardCountsDown) {
    if (!Boot()) GTEST_SKIP() << "no OpenGL context can be had on this machine";
    const float w = static_cast<float>(engine().screenWidth());
    const float h = static_cast<float>(engine().screenHeight());
    LevelManager* lm = LevelManager::I();
    ASSERT_NE(lm, nullptr);
    ASSERT_TRUE(FramesUntil(
        [&] {
            return lm->IsGameReady() && lm->m_inventoryList->m_canvasGroup->alpha >= 1.0f &&
                   ads->bannerVisible();
        },
        900));
    Frames(5);

    // ---- mid-round: the banner strip along the bottom, the inventory strip whole above it.
    const Frame round = Shot("ads-1-banner");
    const float inset = static_cast<float>(Canvas::BottomInset());
    // The inset is the banner's share of the window height rounded up to a whole pixel.
    ASSERT_NEAR(inset, std::ceil(h * LocalAdNetwork::kBannerShare), 0.5f);
    // The rectangle runs from y 2 to inset - 2, which leaves the banner's edge rows out of the
    // count.
    EXPECT_GT(ShareNear(round, Rect(0.0f, 2.0f, w, inset - 4.0f), kBanner), 0.6f)
        << "the banner strip shows along the bottom";
    for (float x : {0.1f * w, 0.5f * w, 0.9f * w})
        EXPECT_LT(Distance(round.At(x, inset + 3.0f), kStripBar), 0.15f)
            << "the strip's bar starts just above the banner, at x " << x;
    const auto* strip = static_cast<const RectTransform*>(lm->m_inventoryList->transform());
    const Vector3 corners[2] = {strip->TransformPoint(Vector3(strip->rect().min(), 0.0f)),
                                strip->TransformPoint(Vector3(strip->rect().max(), 0.0f))};
    // The lower of the two corners is compared, whichever way round the transform puts them.
    EXPECT_GE(std::min(corners[0].y, corners[1].y), inset - 0.5f)
        << "no part of the strip lies under the banner";
    for (const Ref<FidgetNode>& node : lm->m_inventoryList->m_fidgetNodes) {
        if (node && node->m_icon && node->gameObject()->activeInHierarchy()) {
            EXPECT_GE(node->m_icon->screenRect().yMin(), inset);
        }
    }

    // ---- the special toy's video: the card with its countdown and progress bar.
    FidgetNode* special = lm->m_inventoryList->m_specialObj.get();
    ASSERT_TRUE(special && special->GetPrefabOwned());
    special->EnableSpecial();
    ASSERT_TRUE(FramesUntil([&] { return ads->IsRewardedVideoAvailable(); }, 120));
    Frames(2);
    MouseClick(special->m_icon->screenRect().center());
    ASSERT_EQ(ads->card(), LocalAdNetwork::Card::RewardedVideo);
    Frames(60 * 2);
    const Frame card = Shot("ads-2-rewarded-video");
    EXPECT_GT(ShareNear(card, Rect(0.0f, 0.0f, w, h), kCardBack), 0.3f) << "a full-screen card";
    EXPECT_GT(ShareNear(card, Rect(0.2f * w, 0.45f * h, 0.6f * w, 0.25f * h), kVideoScreen), 0.5f);
    EXPECT_LT(ShareNear(card, Rect(0.0f, 2.0f, w, inset - 4.0f), kBanner), 0.05f)
        << "the card covers the banner too";
    // The bar runs from the left: about two fifths filled after two seconds.
    const float barY = 0.195f * h;
    // Two seconds of five put the end of the fill near 0.4 of the bar; the two points lie far to
    // either side of it, so a few frames more or less do not matter.
    EXPECT_LT(Distance(card.At(0.15f * w, barY), kBarFill), 0.15f);
    EXPECT_LT(Distance(card.At(0.85f * w, barY), kBarBack), 0.15f);
    ASSERT_NE(ads->closeButton(), nullptr);
    // Taken while the video runs and used again for the click after it ends, so the button has to
    // stay where it is on the card.
    const Rect close = ads->closeButton()->GetComponent<Graphic>()->screenRect();
    EXPECT_GT(ShareNear(card, close, Color(0.85f, 0.25f, 0.25f)), 0.3f) << "the close button";

    // ---- watched to the end and closed: the card goes and the toy comes to the desk.
    ASSERT_TRUE(FramesUntil([&] { return ads->videoWatched(); }, 60 * 4));
    MouseClick(close.center());
    ASSERT_TRUE(FramesUntil([] { return !PBGameManager::I()->IsShowingAds(); }, 30));
    const int id = special->GetPrefabOwned()->m_index;
    ASSERT_TRUE(FramesUntil(
        [&] {
            for (const Ref<FidgetObj>& t : lm->m_lvlEntity->m_player->GetSentOutObjs())
                if (t && t->m_index == id) return true;
            return false;
        },
        600))
        << "the special toy never landed";
    const Frame after = Shot("ads-3-toy-on-desk");
    EXPECT_LT(ShareNear(after, Rect(0.0f, 0.0f, w, h), kCardBack), 0.05f) << "the card is gone";
}

TEST_F(AppAdsWindow, TheReviewDialogShowsFiveStarsAndNotNow) {
    if (!Boot()) GTEST_SKIP() << "no OpenGL context can be had on this machine";
    Frames(30);
    ZevInAppReview::Instance()->ShowReview();
    // The cast gives null if some other review service is installed, and the next line then stops
    // the test.
    auto* review = dynamic_cast<LocalReview*>(&InAppReview::Get());
    ASSERT_NE(review, nullptr);
    ASSERT_TRUE(FramesUntil([&] { return review->IsShowing(); }, 10));
    Frames(2);
    const Frame dialog = Shot("ads-4-review");
    Button* notNow = nullptr;
    int stars = 0;
    for (Button* b : review->dialog()->gameObject()->GetComponentsInChildren<Button>()) {
        const Rect r = b->GetComponent<Graphic>()->screenRect();
        if (b->gameObject()->name() == "NotNowButton") {
            notNow = b;
        } else {
            // Whatever button is not named NotNowButton counts as a star, so an extra button would
            // break the count of five below.
            ++stars;
            // A gold star on the panel: its middle gold, its corners the panel's.
            EXPECT_LT(Distance(dialog.At(r.center().x, r.center().y), Color(1.0f, 0.78f, 0.15f)),
                      0.2f);
            // Two pixels in from the corner lies outside the star, where the panel shows. The
            // panel's cream is about 0.99 from gold (0.03 + 0.18 + 0.78), far above the limit of
            // 0.3.
            EXPECT_GT(
                Distance(dialog.At(r.xMin() + 2.0f, r.yMin() + 2.0f), Color(1.0f, 0.78f, 0.15f)),
                0.3f);
        }
    }
    EXPECT_EQ(stars, 5);
    ASSERT_NE(notNow, nullptr);
    MouseClick(notNow->GetComponent<Graphic>()->screenRect().center());
    // Read straight after the click, with no further wait: the dialog has to be closed by the time
    // MouseClick returns.
    EXPECT_FALSE(review->IsShowing());
}

}  // namespace
