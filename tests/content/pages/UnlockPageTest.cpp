#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "content/CatalogueBuilder.h"
#include "content/ScreenStackTemplate.h"
#include "content/ScreenStackWidgets.h"
#include "engine/core/RandomSource.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "game/meta/UserData.h"
#include "game/pages/BuyButtonBehavior.h"
#include "game/pages/UISettings.h"
#include "game/pages/UIShop.h"
#include "game/pages/UIShowUnlockObj.h"
#include "game/pages/UnlockSpinItem.h"
#include "game/pages/UnlockSpinSlot.h"
#include "game/services/ZevAdsHandler.h"
#include "game/services/ZevGARemoteCfgs.h"
#include "game/services/theLocalizer.h"
#include "game/trading/CharacterEntitySaveData.h"
#include "game/trading/DPResourcesManager.h"
#include "game/trading/MCounter.h"
#include "game/trading/PBGameManager.h"
#include "game/trading/UIRarityHelper.h"
#include "game/ui/CombineEffect.h"
#include "game/ui/UIHandler.h"
#include "game/ui/ZevMovOnEnable.h"
#include "game/ui/ZevText.h"
#include "support/EngineHarness.h"
#include "support/FakeAdMediation.h"
#include "support/FakeAnalytics.h"

namespace {

using SaveData = CharacterEntitySaveData;

// The page the unlock screen was opened from.
class ShopStandIn : public UIPage {
    DW_COMPONENT(ShopStandIn, UIPage)
};

CatalogueBuilder::Entry Toy(int id, int price) {
    CatalogueBuilder::Entry e;
    e.id = id;
    e.name = "Toy" + std::to_string(id);
    e.price = price;
    e.shape.kind = ToyKind::Ball;
    e.shape.colours = {{"body", Color::White()}};
    return e;
}

// The screen stack with the unlock page, opened over a stand-in for the shop, on a catalogue
// of two toys per rarity (ids 0 to 7) with the Rare 1250 toy as id 4.
class UnlockPage : public EngineHarness {
protected:
    void Open(const std::vector<int>& unlocked = {}, bool withVideos = false) {
        if (withVideos) {
            // The ad scheduler over the scriptable network, a video ready to show.
            Analytics::Set(std::make_unique<FakeAnalytics>());
            auto network = std::make_unique<FakeAdMediation>();
            sdk = network.get();
            AdMediation::Set(std::move(network));
            ZevGARemoteCfgs::Init();
            ZevAdsHandler::Instance();
            sdk->SetVideoAvailable(true);
        }
        LoadScene("Game", [this, withVideos](Scene& s) {
            theLocalizer::Initialize();
            cat = CatalogueBuilder::Build(
                s, {Toy(0, 100), Toy(1, 150), Toy(2, 500), Toy(3, 900), Toy(4, 1250), Toy(5, 1800),
                    Toy(6, 3000), Toy(7, 5000)});
            if (withVideos) {
                CreationBatch batch(s.engine());
                gm = s.CreateObject("GameManager")->AddComponent<PBGameManager>();
                gm->m_rsManager = cat;
            }
            ScreenStackTemplate::Build(s, [](Scene& sc, Transform* stack) {
                ScreenStackWidgets::AddPage<ShopStandIn>(sc, stack, "ShopStandIn");
                // The settings page, for as long as the stack has none of its own.
                if (!stack->Find("UISettings"))
                    ScreenStackWidgets::AddPage<UISettings>(sc, stack, "UISettings");
            });
        });
        cat->Initialized();
        for (int id : unlocked) SaveData::AddObj(id, 1);
        ui = UIHandler::I();
        ui->GotoMenu<ShopStandIn>();
        ui->GotoMenu<UIShowUnlockObj>();
        page = ui->GetMenu<UIShowUnlockObj>();
        StepFrames(40);
    }

    void Press(const std::string& name) {
        for (const Ref<Button>& b : page->m_buttons)
            if (b->gameObject()->name() == name) return b->onClick.Invoke();
        ADD_FAILURE() << "no button " << name;
    }
    bool ResultShown() const { return page->m_showObjHolder->activeSelf(); }
    // Spins and waits for the result panel.
    void SpinToResult() {
        Press("SpinButton");
        ASSERT_TRUE(StepUntil([this] { return ResultShown(); }, 900));
    }
    int Owned() const {
        int n = 0;
        for (int id = 0; id < 8; ++id) n += SaveData::IsUnlocked(id) ? 1 : 0;
        return n;
    }

    DPResourcesManager* cat = nullptr;
    FakeAdMediation* sdk = nullptr;
    PBGameManager* gm = nullptr;
    UIHandler* ui = nullptr;
    UIShowUnlockObj* page = nullptr;
};

TEST_F(UnlockPage, TheWonToyIsTheOneTheRestingCellShowsWithItsPriceAndLabels) {
    Open();
    EXPECT_EQ(page->m_spinHandler->m_spinItems.size(), 8u) << "the scene's eight cells";
    // Spin after spin (each paid with a video), whatever the draw.
    for (int spin = 1; spin <= 4; ++spin) {
        SCOPED_TRACE(spin);
        SpinToResult();
        const UnlockSpinItem* rest = page->m_spinHandler->GetClosetItem();
        const int id = rest->GetFidgetIndex();
        ASSERT_GE(id, 0);
        EXPECT_TRUE(SaveData::IsUnlocked(id));
        EXPECT_EQ(Owned(), spin) << "one new toy per spin";
        const FidgetObj* toy = cat->GetObjByIndex(id);
        EXPECT_EQ(toy->GetRarity(), rest->m_rarity);
        EXPECT_EQ(page->m_fidgetPriceText->text(),
                  "Price: " + MCounter::GetMoneyText(static_cast<float>(toy->GetPrice())));
        std::string rarity = FidgetObj::RarityName(toy->GetRarity());
        for (char& c : rarity) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_EQ(page->m_fidgetRarityText->text(), rarity);
        EXPECT_EQ(page->m_fidgetNameText->text(), toy->name()) << "the toy is named";
        EXPECT_TRUE(page->m_spinAgainVideoAdBehavior->gameObject()->activeSelf());
        page->OnUnlockRewarded(true);
    }
}

TEST_F(UnlockPage, TheLast1250ToyReadsPrice1250AndRare) {
    Open({0, 1, 2, 3, 5, 6, 7});
    SpinToResult();
    EXPECT_TRUE(SaveData::IsUnlocked(4));
    EXPECT_EQ(page->m_fidgetPriceText->text(), "Price: $1,250");
    EXPECT_EQ(page->m_fidgetRarityText->text(), "RARE");
    EXPECT_EQ(page->m_fidgetNameText->text(), "Toy4");
    // Its badge takes the rarity's colour, and the toy bursts out as it appears.
    EXPECT_EQ(page->m_rarityBadge->m_image->sprite, page->m_rarityBadge->m_raritySprs[2]);
    EXPECT_TRUE(page->m_wonGlow->gameObject()->activeInHierarchy());
    EXPECT_EQ(page->m_wonGlow->sprite, page->m_fidgetIcon->sprite);
    EXPECT_TRUE(page->m_rareEffect->IsPlaying());
    EXPECT_FALSE(page->m_legendEffect->IsPlaying());
}

TEST_F(UnlockPage, ButtonsPressedDuringTheSpinDoNothing) {
    Open();
    const bool vibrate = UserData::IsVibrateOn();
    Press("SpinButton");
    StepFrames(20);
    const float y = page->m_spinHandler->m_holder->localPosition().y;
    for (const char* name : {"OkButton", "NoThanksButton", "ShopButton", "SettingsButton",
                             "TapticButton", "SpinButton", "SpinAgainButton"})
        Press(name);
    EXPECT_TRUE(ui->IsCurrMenu<UIShowUnlockObj>());
    EXPECT_FALSE(ui->IsMenuEnabled<UISettings>());
    EXPECT_EQ(UserData::IsVibrateOn(), vibrate);
    EXPECT_FALSE(page->m_spinAgainVideoAdBehavior->enabled());
    EXPECT_EQ(page->m_spinHandler->m_holder->localPosition().y, y) << "the spin was not restarted";
    engine().input().InjectBackKey();
    StepFrames(1);
    EXPECT_TRUE(ui->IsCurrMenu<UIShowUnlockObj>()) << "nor does the back key";
    ASSERT_TRUE(StepUntil([this] { return ResultShown(); }, 900));
    EXPECT_EQ(Owned(), 1);

    // With the result up the buttons work again: no video to show, so spin-again wobbles.
    Press("SpinAgainButton");
    EXPECT_TRUE(page->m_spinAgainVideoAdBehavior->enabled());
    EXPECT_TRUE(ResultShown());
    Press("TapticButton");
    EXPECT_NE(UserData::IsVibrateOn(), vibrate);
    EXPECT_EQ(page->m_vibrateOffMark->activeSelf(), vibrate);
    engine().input().InjectBackKey();
    StepFrames(1);
    EXPECT_TRUE(ui->IsCurrMenu<ShopStandIn>()) << "the back key leaves once the toy is shown";
}

// The spin button greys while the reel turns and a tap on it then starts nothing; it is back
// once the reel has stopped, and on a fresh reel.
TEST_F(UnlockPage, SpinIsNotPressableWhileTheReelTurnsAndIsAgainOnceItStops) {
    Open();
    auto* spin = page->m_spinButton->GetComponent<Button>();
    const Vector2 at(page->m_spinButton->transform()->position());
    int clicks = 0;
    spin->onClick.AddListener([&clicks] { ++clicks; });
    ASSERT_TRUE(spin->IsInteractable());
    Tap(at);
    ASSERT_EQ(clicks, 1);
    ASSERT_TRUE(page->m_spinHandler->IsBusy());
    StepFrames(20);
    EXPECT_FALSE(spin->IsInteractable()) << "mid-spin";
    EXPECT_NE(spin->GetComponent<Graphic>()->tint(), Color::White()) << "and it looks it";
    Tap(at);
    EXPECT_EQ(clicks, 1) << "the tap reached nothing";
    EXPECT_FALSE(page->m_spinHandler->IsStopped());
    ASSERT_TRUE(StepUntil([this] { return page->m_spinHandler->IsStopped(); }, 900));
    StepFrames(1);
    EXPECT_TRUE(spin->IsInteractable()) << "the reel has stopped";
    EXPECT_EQ(Owned(), 1);
    page->OnUnlockRewarded(true);
    EXPECT_TRUE(spin->IsInteractable()) << "a fresh reel";
}

// A real tap on the spin button goes through the page's backdrop; settings open on top of
// the screen without joining the stack.
TEST_F(UnlockPage, TapsReachTheButtonsAndSettingsOpenOnTop) {
    Open();
    Tap(Vector2(page->m_spinButton->transform()->position()));
    EXPECT_TRUE(page->m_spinHandler->IsBusy());
    ASSERT_TRUE(StepUntil([this] { return ResultShown(); }, 900));
    Press("SettingsButton");
    EXPECT_TRUE(ui->IsMenuEnabled<UISettings>());
    EXPECT_TRUE(ui->IsCurrMenu<UIShowUnlockObj>());
    EXPECT_TRUE(page->IsEnabled());
    EXPECT_TRUE(ResultShown());
}

// The shop opened from the result and left again finds the result still up: coming back is no
// new paid spin.
TEST_F(UnlockPage, BackFromTheShopTheSpentSpinStaysSpent) {
    Open();
    SpinToResult();
    const int won = page->m_spinHandler->GetClosetItem()->GetFidgetIndex();
    Press("ShopButton");
    ASSERT_TRUE(ui->IsCurrMenu<UIShop>());
    StepFrames(30);
    ui->PopMenu();
    ASSERT_TRUE(ui->IsCurrMenu<UIShowUnlockObj>());
    StepFrames(30);
    EXPECT_TRUE(ResultShown());
    EXPECT_TRUE(page->m_spinHandler->IsStopped());
    EXPECT_EQ(page->m_spinHandler->GetClosetItem()->GetFidgetIndex(), won);
    EXPECT_LT(page->m_spinMovHelper->m_factor, 0.01f) << "the reel stays out of sight";

    // A visit paid for from the shop starts fresh.
    Press("OkButton");
    StepFrames(30);
    ui->GotoMenu<UIShowUnlockObj>();
    EXPECT_FALSE(ResultShown());
    EXPECT_FALSE(page->m_spinHandler->IsBusy());
}

// Spin again plays the unlock video; only a paid one brings a fresh reel.
TEST_F(UnlockPage, SpinAgainPlaysTheUnlockVideoAndOnlyAPaidOneSpinsAgain) {
    Open({}, true);
    SpinToResult();
    struct Row {
        const char* name;
        std::vector<AdEventType> events;
        bool fresh;
    };
    const Row rows[] = {
        {"closed before the reward", {AdEventType::RewardedVideoClosed}, false},
        {"rewarded", {AdEventType::RewardedVideoRewarded, AdEventType::RewardedVideoClosed}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Press("SpinAgainButton");
        ASSERT_TRUE(gm->IsShowingAds());
        EXPECT_EQ(gm->m_videoAdsPosition, int(PBGameManager::VideoPlace::UnlockRandom));
        EXPECT_FALSE(page->m_spinAgainVideoAdBehavior->enabled()) << "no wobble";
        for (AdEventType e : row.events) {
            sdk->Emit(e);
            StepFrames(1);
        }
        StepFrames(30);
        EXPECT_FALSE(gm->IsShowingAds());
        EXPECT_EQ(ResultShown(), !row.fresh);
        EXPECT_EQ(page->m_spinHandler->IsBusy(), !row.fresh);
        if (row.fresh) {
            EXPECT_EQ(page->m_spinHandler->m_holder->localPosition().y, 0.0f);
        }
    }
    SpinToResult();
    EXPECT_EQ(Owned(), 2);
}

// The last locked toy won, the screen offers no paid spin; a video that still pays (or a
// later visit) finds an empty reel that says why and cannot spin.
TEST_F(UnlockPage, WithNothingLeftLockedTheReelIsEmptyAndOffersNoSpin) {
    Open({0, 1, 2, 3, 5, 6, 7});
    SpinToResult();
    EXPECT_EQ(Owned(), 8);
    EXPECT_FALSE(page->m_spinAgainVideoAdBehavior->gameObject()->activeSelf());

    page->OnUnlockRewarded(true);
    EXPECT_TRUE(page->m_spinHandler->IsEmpty());
    EXPECT_FALSE(page->m_spinButton->activeSelf());
    EXPECT_TRUE(page->m_emptyNote->activeSelf());
    page->Spin();
    Press("SpinButton");
    StepFrames(60);
    EXPECT_FALSE(page->m_spinHandler->IsBusy());
    EXPECT_FALSE(ResultShown());
    Press("NoThanksButton");
    EXPECT_TRUE(ui->IsCurrMenu<ShopStandIn>());

    // Opening it again shows the same.
    StepFrames(30);
    ui->GotoMenu<UIShowUnlockObj>();
    StepFrames(5);
    EXPECT_FALSE(page->m_spinButton->activeSelf());
    EXPECT_TRUE(page->m_emptyNote->activeSelf());
}

}  // namespace
