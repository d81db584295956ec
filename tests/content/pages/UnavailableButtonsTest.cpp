#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/trading/IngameUiFixture.h"
#include "engine/platform/AddressOpener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/meta/UserData.h"
#include "game/pages/UIResult2.h"
#include "game/pages/UIShop.h"
#include "game/pages/UIShop2.h"
#include "game/pages/UIVipAccess.h"
#include "game/services/ZevAdsHandler.h"
#include "game/services/ZevGARemoteCfgs.h"
#include "game/services/ZevInAppReview.h"
#include "game/trading/FidgetNode.h"
#include "game/ui/ReadyGate.h"
#include "game/ui/UIHandler.h"
#include "game/ui/UIToast.h"
#include "game/ui/UIZevRatePopup.h"
#include "game/ui/ZevHelper.h"
#include "support/FakeAdMediation.h"

// The buttons whose action needs something the game may not have: a rewarded video loaded, a
// store page to open. Without it each is dimmed, and a tap says why on the toast and changes
// nothing; with it the button looks as before and the tap does what it always did.

namespace {

using B = CharacterEntity::Button;

class UnavailableButtons : public IngameUiFixture {
protected:
    void SetUp() override {
        IngameUiFixture::SetUp();
        sdk = FakeAdMediation::Install();
        auto logging = std::make_unique<LoggingAddressOpener>();
        opener = logging.get();
        AddressOpener::Set(std::move(logging));
        storeLink = ZevHelper::links().appLinkFormat;
        ZevGARemoteCfgs::Init();
        ZevAdsHandler::Instance();
    }

    // The round as the game builds it, on trade `trade` (not the first: the special toy's card
    // shows), the game's screen stack over it.
    void Start(int trade) {
        std::vector<CatalogueBuilder::Entry> entries;
        for (int i = 0; i < 5; ++i) entries.push_back(RoundFixture::Toy(i, 100 + 50 * i));
        entries.push_back(RoundFixture::Toy(20, 0, true));
        UseCatalogue(entries);
        UseScreenStack(engine().scenes().persistent());
        Own({0, 1, 2});
        UserData::ClearFirstTrade();
        UserData::SetTrade(trade);
        LoadUiRound();
        ui = UIHandler::I();
        StepFrames(60);
    }
    // A shown button of a page.
    static Button* On(UIPage* page, const std::string& name) {
        if (page)
            for (Button* b : page->GetComponentsInChildren<Button>())
                if (b->gameObject()->name() == name) return b;
        ADD_FAILURE() << name << " is not shown";
        return nullptr;
    }

public:
    // The pages, each with its gated button.
    Button* ResultPage() {
        Start(2);
        lm->OnGameStart();
        Put({0}, {3, 3, 4});  // give 100, get 800: a good trade, its reward doubled by video
        TakeButtons(B::V, B::V);
        EXPECT_TRUE(StepUntil([&] { return ui->IsCurrMenu<UIResult2>(); }, 60 * 30));
        StepFrames(60);
        return On(ui->GetMenu<UIResult2>(), "DoubleButton");
    }
    Button* VipOffer() {
        Start(ZevGARemoteCfgs::GetVipFreq());
        EXPECT_TRUE(ui->IsCurrMenu<UIVipAccess>());
        return On(ui->GetMenu<UIVipAccess>(), "VipAdsButton");
    }
    Button* SpecialCard() {
        Start(2);
        lm->OnFidgetSendOut(OnDesk(opp, 4));  // the opponent's first toy opens the offer
        StepFrames(2);
        return strip->m_specialObj->m_button.get();
    }
    Button* HomePage() {
        Start(2);
        return On(ui->GetCurrMenu(), "RateButton");
    }
    Button* ShopFreeStars() {
        Start(2);
        ui->GotoMenu<UIShop>();
        StepFrames(60);
        return On(ui->GetMenu<UIShop>(), "MoreStarButton");
    }
    Button* MoreToysRandomToy() {
        Start(2);
        ui->GotoMenu<UIShop2>();
        StepFrames(60);
        return On(ui->GetMenu<UIShop2>(), "UnlockRandomButton");
    }
    Button* RatingPopup() {
        Start(2);
        EXPECT_TRUE(UIZevRatePopup::ShowRatePopup());
        StepFrames(60);
        return On(UIZevRatePopup::_i().get(), "RateButton");
    }

    // What makes the action possible.
    void Video(bool on) { sdk->SetVideoAvailable(on); }
    void Link(bool on) { ZevHelper::links().appLinkFormat = on ? storeLink : ""; }

    // What the tap did.
    bool VideoAsked() const { return sdk->Count("ShowRewardedVideo") == 1; }
    bool StoreOpened() const { return opener->opened.size() == 1; }
    bool RatedThroughTheStore() const { return StoreOpened() && !UIZevRatePopup::IsShowing(); }

    // What the game keeps and a refused tap must leave alone.
    std::string Stored() const {
        return "stars=" + std::to_string(UserData::GetTotalStar()) +
               " trade=" + std::to_string(UserData::GetCurrentTrade()) +
               " vip=" + std::to_string(LevelManager::IsVipMode()) +
               " doubled=" + std::to_string(lm && lm->IsDoubled()) +
               " popupRated=" + std::to_string(UIZevRatePopup::IsRated()) +
               " reviewRated=" + std::to_string(ZevInAppReview::IsRated()) +
               " dragging=" + std::to_string(player && player->IsDragging());
    }

private:
    FakeAdMediation* sdk = nullptr;
    LoggingAddressOpener* opener = nullptr;
    UIHandler* ui = nullptr;
    std::string storeLink;
};

// One gated button: how to reach it, what makes its action possible, what its tap does.
struct Row {
    const char* name;
    const char* why;
    Button* (UnavailableButtons::*open)();
    void (UnavailableButtons::*ready)(bool);
    bool (UnavailableButtons::*acted)() const;
};

// A failure names the row.
void PrintTo(const Row& row, std::ostream* out) {
    *out << row.name;
}

using U = UnavailableButtons;
const Row kRows[] = {
    {"DoubleOnTheResultPage", ReadyGate::kNoVideo, &U::ResultPage, &U::Video, &U::VideoAsked},
    {"GetVipOnTheVipOffer", ReadyGate::kNoVideo, &U::VipOffer, &U::Video, &U::VideoAsked},
    {"FreeOnTheSpecialToysCard", ReadyGate::kNoVideo, &U::SpecialCard, &U::Video, &U::VideoAsked},
    {"FreeStarsOnTheShop", ReadyGate::kNoVideo, &U::ShopFreeStars, &U::Video, &U::VideoAsked},
    {"RandomToyOnMoreToys", ReadyGate::kNoVideo, &U::MoreToysRandomToy, &U::Video, &U::VideoAsked},
    {"RateUsOnTheHomePage", ReadyGate::kNoRating, &U::HomePage, &U::Link, &U::StoreOpened},
    {"RateUsOnTheRatingPopup", ReadyGate::kNoRating, &U::RatingPopup, &U::Link,
     &U::RatedThroughTheStore},
};

class UnavailableButtonsTable : public UnavailableButtons,
                                public ::testing::WithParamInterface<Row> {};

TEST_P(UnavailableButtonsTable, IsDimmedSaysWhyAndChangesNothingThenWorksOnceReady) {
    const Row& row = GetParam();
    (this->*row.ready)(false);
    Button* button = (this->*row.open)();
    ASSERT_TRUE(button);
    ReadyGate* gate = button->GetComponent<ReadyGate>();
    ASSERT_TRUE(gate) << "the button is built with its gate";
    Graphic* face = button->targetGraphic.get();
    ASSERT_TRUE(face);
    const Vector2 at = face->screenRect().center();
    Graphic* part = nullptr;  // a part that is not the face: the icon or the caption
    for (Graphic* g : button->GetComponentsInChildren<Graphic>())
        if (g != face) part = part ? part : g;
    ASSERT_TRUE(part);

    // Unavailable: dimmed, face and parts, and a tap only says why.
    StepFrames(1);
    EXPECT_TRUE(gate->IsDimmed());
    EXPECT_LT(face->tint().r, 1.0f);
    EXPECT_LT(part->tint().r, 1.0f);
    EXPECT_EQ(UIToast::Shown(), "");
    const std::string before = Stored();
    Tap(at);
    StepFrames(2);
    EXPECT_EQ(UIToast::Shown(), row.why);
    EXPECT_EQ(Stored(), before) << "a refused tap changes nothing stored";
    EXPECT_FALSE((this->*row.acted)());
    EXPECT_TRUE(button->gameObject()->activeInHierarchy()) << "the page stays";
    StepFrames(static_cast<int>(UIToast::kSeconds * 60.0f) + 2);
    EXPECT_EQ(UIToast::Shown(), "") << "the toast goes by itself";

    // Ready, on the page already open: as before, and the tap does its work.
    (this->*row.ready)(true);
    StepFrames(2);
    EXPECT_FALSE(gate->IsDimmed());
    EXPECT_EQ(face->tint(), button->normalColor);
    EXPECT_EQ(part->tint(), Color::White());
    Tap(at);
    StepFrames(2);
    EXPECT_EQ(UIToast::Shown(), "");
    EXPECT_TRUE((this->*row.acted)());
}

// The note lies over the refused button, but whole on screen and never down in the toy strip,
// wherever the button is and whatever the screen's shape.
TEST_F(UnavailableButtons, TheToastStaysWholeOnScreenAndAboveTheStrip) {
    for (const Vector2 size : {Vector2(1080, 1920), Vector2(1080, 2400), Vector2(1920, 1080)}) {
        SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
        engine().SetScreenSize(static_cast<int>(size.x), static_cast<int>(size.y));
        if (!UIToast::instance()) Start(2);
        StepFrames(2);
        const Graphic* stripTop = strip->m_specialObj->m_icon.get();
        for (const Vector2 corner :
             {Vector2(0.0f), Vector2(size.x, 0.0f), size, Vector2(0.0f, size.y), size * 0.5f}) {
            const Rect button(corner.x - 50.0f, corner.y - 50.0f, 100.0f, 100.0f);
            UIToast::Say(ReadyGate::kNoVideo, &button);
            StepFrames(1);
            const Rect note = UIToast::instance()->m_note->GetComponent<Graphic>()->screenRect();
            EXPECT_GE(note.xMin(), 0.0f);
            EXPECT_GE(note.yMin(), stripTop->screenRect().yMax()) << "above the strip's cards";
            EXPECT_LE(note.xMax(), size.x);
            EXPECT_LE(note.yMax(), size.y);
        }
        const Rect middle(size.x * 0.5f - 50.0f, size.y * 0.5f - 50.0f, 100.0f, 100.0f);
        UIToast::Say(ReadyGate::kNoVideo, &middle);
        StepFrames(1);
        const Rect note = UIToast::instance()->m_note->GetComponent<Graphic>()->screenRect();
        EXPECT_NEAR(note.center().x, middle.center().x, 1.0f) << "over the button";
        EXPECT_NEAR(note.center().y, middle.center().y, 1.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Buttons, UnavailableButtonsTable, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& row) {
                             return std::string(row.param.name);
                         });

}  // namespace
