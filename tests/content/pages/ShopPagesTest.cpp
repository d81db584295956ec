/*
 * Checks the two shop pages inside the game's screen stack: what they list, how buying and selling
 * change the stored toys and stars, how they look in a real window, and how they are laid out at
 * each screen shape. Build must come first, as it makes the stack, the catalogue and the player's
 * first toys; Open then brings up a page and lets it settle. Purchases and sales are read back
 * from CharacterEntitySaveData and UserData, while the flying toy and the flying stars are
 * followed separately, because storage and display change at different moments. ShopLayout reuses
 * Build, but opens its pages without settling them so that it sees the slide-in.
 */
#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "content/CatalogueBuilder.h"
#include "content/ScreenStackTemplate.h"
#include "content/ScreenStackWidgets.h"
#include "content/look/ToyIconMaker.h"
#include "content/pages/ScreenShapes.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/WindowHarness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollRect.h"
#include "game/meta/UserData.h"
#include "game/pages/BuyButtonBehavior.h"
#include "game/pages/ShopToyFlight.h"
#include "game/pages/StarCollectHandler.h"
#include "game/pages/UIObjBlock.h"
#include "game/pages/UIShop.h"
#include "game/pages/UIShop2.h"
#include "game/services/theLocalizer.h"
#include "game/trading/CharacterEntitySaveData.h"
#include "game/trading/DPResourcesManager.h"
#include "game/trading/FidgetNode.h"
#include "game/ui/UIHandler.h"
#include "game/ui/ZevText.h"

namespace {

// The game's screen stack with both shops built from the game's catalogue, in a window when
// the test asks for one. The player owns the first three toys.
class ShopPages : public WindowHarness {
protected:
    // Loads the scene with the stack, then fetches the catalogue and installs the toy icons. The
    // first three toys by catalogue position are stored in quantities of 1, 2 and 3, so the third
    // later reads "x3". The closing two frames let the pages take all this in before a test opens
    // one.
    void Build() {
        LoadScene("Ui", [](Scene& s) {
            theLocalizer::Initialize();
            ScreenStackTemplate::Build(s, nullptr);
        });
        catalogue = CatalogueBuilder::Catalogue(engine());
        ToyIconMaker::Install(engine());
        for (int i = 0; i < 3; ++i)
            CharacterEntitySaveData::AddObj(catalogue->m_allObjs[i]->m_index, i + 1);
        StepFrames(2);
    }
    // Goes to the page and returns it once it has settled. Tests that look at the opening itself
    // call GotoMenu directly, because these 60 frames would hide it.
    template <class Page>
    Page* Open() {
        UIHandler::I()->GotoMenu<Page>();
        StepFrames(60);  // faded and slid in
        return UIHandler::I()->GetMenu<Page>();
    }
    static Vector2 ScreenPoint(const Component* c) { return Vector2(c->transform()->position()); }
    // Finds a card by the name of its object, "FidgetButton" followed by the toy's id, so the id 7
    // is looked up as "FidgetButton7". Gives null when the page has no such card, which is how the
    // test of the main shop notices a missing toy.
    static FidgetNode* Node(UIPage* page, int id) {
        for (FidgetNode* n : page->GetComponentsInChildren<FidgetNode>(true))
            if (n->gameObject()->name() == "FidgetButton" + std::to_string(id)) return n;
        return nullptr;
    }

    // Null until Build has run.
    DPResourcesManager* catalogue = nullptr;
};

TEST_F(ShopPages, TheMainShopHoldsEveryToyInStackedRarityBlocks) {
    Build();
    UIShop2* shop = Open<UIShop2>();
    ASSERT_NE(shop, nullptr);
    ASSERT_EQ(shop->m_blocks.size(), 4u);
    size_t nodes = 0;
    // The lower edge of the blocks seen so far, measured downwards from the top of the column.
    // Anchored y runs the other way, which is why it is negated below: a block at y = -300 with a
    // bar 200 high covers 300 to 500, and the next has to start at 500 or lower, less half a unit
    // of slack.
    float bottom = 0.0f;
    const char* titles[] = {"CHEAP", "NORMAL", "RARE", "LEGENDARY"};
    for (size_t i = 0; i < 4; ++i) {
        const UIObjBlock& block = *shop->m_blocks[i];
        EXPECT_EQ(block.m_titleText->text(), titles[i]);
        const auto count = catalogue->GetListByRarity(block.m_rarity).size();
        EXPECT_EQ(block.m_items.size(), count);
        nodes += count;
        // Each block starts below the one above it; the column holds them all.
        const float top =
            -static_cast<const RectTransform*>(block.transform())->anchoredPosition().y;
        EXPECT_GT(top, bottom - 0.5f) << titles[i];
        bottom = top + block.m_bar->sizeDelta().y;
        EXPECT_EQ(block.m_list->sizeDelta().y, UIObjBlock::GridHeight(static_cast<int>(count)));
    }
    // Together with the count of each block this shows that the four rarities add up to the whole
    // catalogue, with no toy outside them.
    EXPECT_EQ(nodes, catalogue->m_allObjs.size());
    // After the loop `bottom` is the lower edge of the last block, so the column must end exactly
    // there: shorter would cut off toys, longer would leave empty space to scroll through.
    EXPECT_FLOAT_EQ(shop->m_blockColumn->sizeDelta().y, bottom);
    for (const Ref<FidgetObj>& toy : catalogue->m_allObjs)
        EXPECT_NE(Node(shop, toy->m_index), nullptr) << toy->m_index;
    // The star prices draw the star as their sprite 0.
    for (ZevText* label : {shop->m_priceText.get(), shop->m_sellPriceText.get()}) {
        // Asserted before the indexing below, which needs at least one sprite.
        ASSERT_FALSE(label->m_tmpText->spriteAsset.empty());
        EXPECT_EQ(label->m_tmpText->spriteAsset[0], ScreenStackWidgets::StarSprite(engine()));
    }
}

// The purchase is stored the moment BUY is tapped, as before; the toy's picture then flies from
// the detail panel into its card, which counts it as it lands.
TEST_F(ShopPages, ABoughtToyFliesFromThePanelIntoItsCardWhichCountsItOnLanding) {
    Build();
    // Set before the shop opens, so the player has stars to pay with; the checks on the total
    // below count down from this 10.
    UserData::SetTotalStars(10);
    UIShop2* shop = Open<UIShop2>();
    // The card the shop has selected by itself on opening; the test taps none, so the id, quantity
    // and price are all read from the page.
    FidgetNode* card = shop->m_currFidgetNode.get();
    ASSERT_NE(card, nullptr);
    const int id = card->m_id;
    const int owned = card->GetQuantity();
    // With 2 toys owned these are "x2" and "x3". The panel must show the second at once, while the
    // card keeps the first until the landing.
    const std::string before = "x" + std::to_string(owned), after = "x" + std::to_string(owned + 1);
    ASSERT_EQ(card->m_numberText->text, before);
    const int price = shop->m_buyPrice;
    Tap(ScreenPoint(shop->m_buyButon.get()));
    const int stored = CharacterEntitySaveData::I().GetObj(id, false)->qty;
    EXPECT_EQ(stored, owned + 1) << "stored at once";
    EXPECT_EQ(UserData::GetTotalStar(), 10 - price);
    EXPECT_EQ(shop->m_fidgetNumberText->text(), "Quantity: " + after);
    // Looked up afresh at each call, because the flight disappears when it lands; an empty result
    // is the sign of the landing used below.
    const auto flights = [&] { return shop->GetComponentsInChildren<ShopToyFlight>(); };
    ASSERT_EQ(flights().size(), 1u);
    EXPECT_EQ(card->m_numberText->text, before) << "the card counts it when it lands";
    // On its way it closes in on the card.
    const auto toCard = [&] {
        return glm::length(Vector2(flights().front()->transform()->position()) -
                           ScreenPoint(card->m_icon.get()));
    };
    const float start = toCard();
    // Runs 70 % of the flight at 60 frames a second, cut to whole frames, so the toy is well on
    // its way but still in the air. By then less than 60 % of the distance may be left.
    StepFrames(static_cast<int>(ShopToyFlight::FLIGHT_TIME * 60.0f * 0.7f));
    ASSERT_EQ(flights().size(), 1u);
    EXPECT_LT(toCard(), start * 0.6f);
    EXPECT_TRUE(StepUntil([&] { return flights().empty(); }, 60)) << "it lands";
    EXPECT_EQ(card->m_numberText->text, after);
    // Read again after the landing, because the toy was already stored at the tap: a landing that
    // stored it or charged for it once more would show up here and in the star total.
    EXPECT_EQ(CharacterEntitySaveData::I().GetObj(id, false)->qty, stored) << "nothing more";
    EXPECT_EQ(UserData::GetTotalStar(), 10 - price);
}

TEST_F(ShopPages, TappingACardSelectsItAndSellingPaysByFlyingStars) {
    Build();
    // The first toy that sells for stars (a Cheap one never does), three owned.
    int id = -1;
    // The selling price is worked out from the toy's star price in the same way for each toy, and
    // the first that gives more than zero is taken. If none does, id stays -1 and the assertion
    // below ends the test.
    for (const Ref<FidgetObj>& toy : catalogue->m_allObjs)
        if (UIShopPage::SellPrice(FidgetObj::GetBuyStarPrice(toy->GetPrice(), 0)) > 0) {
            id = toy->m_index;
            break;
        }
    ASSERT_GE(id, 0);
    CharacterEntitySaveData::AddObj(id, 3);
    UIShop2* shop = Open<UIShop2>();
    FidgetNode* node = Node(shop, id);
    ASSERT_TRUE(node->IsUnlocked());
    // Scrolled up into view by dragging the list, as a finger would.
    const auto y = [&] { return ScreenPoint(node->m_icon.get()).y; };
    // Each round drags the list by the distance of the card from y = 1200, at most 500 either way,
    // until the card lies between 900 and 1500. A card at 300 asks for 900 and gets 500, a drag
    // from 950 to 1450; if the list follows the finger it is then at 800, and the next drag covers
    // the remaining 400. The limit of ten rounds keeps a list that does not move from looping
    // forever.
    for (int i = 0; i < 10 && (y() < 900.0f || y() > 1500.0f); ++i) {
        const float by = std::clamp(1200.0f - y(), -500.0f, 500.0f);
        Drag(Vector2(540.0f, 1200.0f - by * 0.5f), Vector2(540.0f, 1200.0f + by * 0.5f), 40);
        // Gives the list time to stop moving, since the next drag, and the tap after the loop, are
        // aimed at the position measured then.
        StepFrames(90);
    }
    ASSERT_GE(y(), 900.0f);
    ASSERT_LE(y(), 1500.0f);
    Tap(ScreenPoint(node->m_icon.get()));
    // Asserted before the sale, because the sell button acts on the selected card: with another
    // one selected, the prices and quantities below would belong to the wrong toy.
    ASSERT_EQ(shop->m_currFidgetNode.get(), node);
    const int before = UserData::GetTotalStar();
    const int sell = shop->m_sellPrice;
    const std::string sellLabel = shop->m_sellPriceText->text();
    ASSERT_GT(sell, 0);
    // The label holds the number followed by the tag for sprite 0, the star, so a price of 2 reads
    // "2 <sprite=0>".
    EXPECT_EQ(sellLabel, std::to_string(sell) + " <sprite=0>");
    Tap(ScreenPoint(shop->m_sellButon.get()));
    // The sale launches as many stars as it pays. The count falls back to zero as they arrive, and
    // only then is the total compared.
    EXPECT_EQ(StarCollectHandler::I()->m_count, sell);
    EXPECT_TRUE(StepUntil([] { return StarCollectHandler::I()->m_count == 0; }, 600));
    EXPECT_EQ(UserData::GetTotalStar(), before + sell);
    // Three were added above and one is sold.
    EXPECT_EQ(CharacterEntitySaveData::I().GetObj(id, false)->qty, 2);
    EXPECT_EQ(shop->m_fidgetNumberText->text(), "Quantity: x2");
    // Back leaves the shop.
    Tap(ScreenPoint(
        shop->transform()->Find("Header/Back/BackButton")->gameObject()->GetComponent<Button>()));
    EXPECT_FALSE(shop->IsEnabled());
}

TEST_F(ShopPages, TheSecondShopListsEveryToyAndScrollsToTheLastUnlocked) {
    Build();
    UIShop* shop = Open<UIShop>();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->m_fidgetNodes.size(), catalogue->m_allObjs.size());
    // Build gives the player three toys, so all the others must be listed as locked.
    EXPECT_EQ(shop->m_lockedNodes.size(), catalogue->m_allObjs.size() - 3);
    // The card selected on opening is the third, the last one the player owns, with the quantity
    // of 3 that Build stored for it.
    EXPECT_EQ(shop->m_currFidgetNode.get(), shop->m_fidgetNodes[2].get());
    EXPECT_EQ(shop->m_fidgetNumberText->text(), "Quantity: x3");
}

TEST_F(ShopPages, StarsStillFlyAfterTheSceneThatBuiltTheStackIsGone) {
    Build();
    LoadScene("Next", [](Scene&) {});  // the scene that built the stack is unloaded
    StarCollectHandler* stars = StarCollectHandler::I();
    ASSERT_NE(stars, nullptr);
    const int before = UserData::GetTotalStar();
    RectTransform* star = stars->AddStar(Vector3(540.0f, 960.0f, 0.0f), 0.0f, 1.0f);
    ASSERT_NE(star, nullptr);
    // The star has to belong to the persistent scene, since an object made in an ordinary scene
    // goes when that scene is unloaded.
    EXPECT_EQ(star->gameObject()->scene(), &engine().scenes().persistent());
    EXPECT_TRUE(StepUntil([&] { return stars->m_count == 0; }, 600));
    // A star added on its own is display only: the total stays the same after the landing, so the
    // code that launches stars must book the payment itself.
    EXPECT_EQ(UserData::GetTotalStar(), before) << "whoever launched it paid it";
}

// Opens a page in a window of that size and keeps the picture (under DW_SHOT_DIR when set).
class ShopPagesWindow : public ShopPages {
protected:
    // Restarts the engine first, so one test can take several pictures at different window sizes,
    // each from a newly built stack. The window is opened before Build, and when it cannot be
    // opened an empty frame is returned, so the caller has to check the frame before reading
    // pixels.
    template <class Page>
    Frame Shoot(int w, int h, const std::string& name) {
        Restart(EngineOptions{});
        if (!OpenWindow(w, h)) return {};
        Build();
        Open<Page>();
        StepFrames(2);
        Frame f = ReadFrame();
        WindowSupport::KeepShot(f, name + "_" + std::to_string(w) + "x" + std::to_string(h));
        return f;
    }
    // Adds up the differences of red, green and blue and ignores alpha. A colour off by 0.02 in
    // each channel gives 0.06 and passes; 0.03 in each gives 0.09 and fails.
    static bool Near(Color a, Color b) {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 0.08f;
    }
};

TEST_F(ShopPagesWindow, BothShopsFillPortraitAndLandscapeWindows) {
    SKIP_WITHOUT_WINDOW();
    const Color header(0.13f, 0.12f, 0.21f, 1.0f);
    for (auto [w, h] : {std::pair{540, 960}, std::pair{1920, 1080}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        for (int page = 0; page < 2; ++page) {
            const Frame f =
                page == 0 ? Shoot<UIShop2>(w, h, "UIShop2") : Shoot<UIShop>(w, h, "UIShop");
            // Catches the empty frame Shoot returns without a window. The pixels read below count
            // y from the bottom: at 540 x 960 the header is probed at (270, 956) and (4, 956), the
            // panel at (270, 4) and the list at (270, 528).
            ASSERT_GT(f.width, 0);
            // The dark header across the top, the light detail panel along the bottom, and
            // neither colour in the middle of the list.
            EXPECT_TRUE(Near(f.At(w * 0.5f, h - 4.0f), header));
            EXPECT_TRUE(Near(f.At(4.0f, h - 4.0f), header)) << "edge to edge";
            EXPECT_TRUE(Near(f.At(w * 0.5f, 4.0f), ScreenStackWidgets::kPanel));
            const Color middle = f.At(w * 0.5f, h * 0.55f);
            EXPECT_FALSE(Near(middle, header));
        }
    }
}

TEST_F(ShopPages, BothShopsOfferTheUnlockVideoOnlyWhileSomeToyIsLocked) {
    Build();
    const auto unlockButton = [](UIShopPage* shop) {
        return shop->m_unlockVideoAdBehavior->GetComponent<Button>();
    };
    // Both pages are opened in turn and both pointers are kept, so the first shop is also checked
    // while it is no longer the current one.
    UIShopPage* shops[] = {Open<UIShop2>(), Open<UIShop>()};
    for (UIShopPage* shop : shops) {
        ASSERT_NE(shop, nullptr);
        // Called by hand so that the button reflects the toys owned now; it is called again below,
        // after the missing toys have been added behind the pages' backs.
        shop->UpdateStatus();
        EXPECT_TRUE(unlockButton(shop)->interactable) << shop->gameObject()->name();
    }
    for (const Ref<FidgetObj>& toy : catalogue->m_allObjs)
        CharacterEntitySaveData::AddObj(toy->m_index, 1);
    for (UIShopPage* shop : shops) {
        shop->UpdateStatus();
        EXPECT_FALSE(unlockButton(shop)->interactable) << shop->gameObject()->name();
        // Even a click that reaches it sells nothing: no video is asked for.
        shop->OnButtonClicked(*unlockButton(shop));
        EXPECT_FALSE(shop->m_isUnlocking) << shop->gameObject()->name();
    }
}

}  // namespace

// Both shops at every screen shape, opened as a player opens them and checked from the
// laid-out rectangles, frame by frame while the bands slide in and once they rest.
class ShopLayout : public ShopPages, public ::testing::WithParamInterface<ScreenShape> {
protected:
    // The screen size is set before Build, so the stack is made for the shape under test and not
    // resized afterwards.
    void SetUp() override {
        ShopPages::SetUp();
        engine().SetScreenSize(GetParam().width, GetParam().height);
        Build();
    }
    // The cast is unchecked, here and in the overload below, so both may be given only objects
    // whose transform is a RectTransform. Find returns plain transforms, hence the second form.
    static Rect ScreenOf(const Component* c) {
        return ScreenRects::Of(*static_cast<const RectTransform*>(c->transform()));
    }
    static Rect ScreenOf(const Transform* t) {
        return ScreenRects::Of(*static_cast<const RectTransform*>(t));
    }

    // Whatever of the list is drawn (a graphic cut to its masks) lies inside the scroll view.
    static void ExpectListInsideItsView(const ScrollRect& scroll) {
        const Rect view = ScreenOf(scroll.viewport.get());
        for (const Graphic* g : scroll.content->GetComponentsInChildren<Graphic>()) {
            // Fully transparent graphics draw nothing, so they may lie anywhere. The same goes for
            // those the masks cut away completely, which are skipped below; a card scrolled out of
            // view is no failure.
            if (g->drawColor().a <= 0.0f) continue;
            const auto clip = RectMask::ClipOf(g->gameObject());
            const Rect shown = clip ? g->screenRect().Overlap(*clip) : g->screenRect();
            if (shown.width <= 0.0f || shown.height <= 0.0f) continue;
            EXPECT_TRUE(ScreenRects::Inside(shown, view))
                << g->gameObject()->name() << " shows at " << ScreenRects::Describe(shown)
                << ", outside the scroll view " << ScreenRects::Describe(view);
        }
    }

    // Wherever the dark header lies under the star counter's dark pill, the pill's rim does.
    static void ExpectPillShows(const UIShopPage& page) {
        // The pill belongs to the star counter and the rim to the page, two separate objects that
        // slide independently or not at all, so their match has to be checked on the screen.
        const Rect pill = ScreenOf(StarCollectHandler::I()->transform()->Find("Pill"));
        const Rect header = ScreenOf(page.transform()->Find("Header/Back"));
        const Rect rim = ScreenOf(page.transform()->Find("Header/Back/StarRim"));
        // Only the part of the pill over the header needs the rim behind it. A common strip of
        // half a pixel or less does not count as overlap.
        if (ScreenRects::Overlap(pill, header)) {
            EXPECT_TRUE(ScreenRects::Inside(pill.Overlap(header), rim))
                << "the pill " << ScreenRects::Describe(pill) << " sinks into the header";
        }
    }

    // No two cards overlap, every label of a card lies inside it and fits at its size, and the
    // selection frame covers no other card and is drawn over its own.
    static void ExpectCardsApart(const UIShopPage& page) {
        std::vector<std::pair<const FidgetNode*, Rect>> cards;
        for (const FidgetNode* n : page.GetComponentsInChildren<FidgetNode>())
            cards.emplace_back(n, ScreenOf(n));
        // Guards the loops below, which would pass without checking anything if the page had
        // hardly any cards.
        ASSERT_GT(cards.size(), 10u);
        for (size_t i = 0; i < cards.size(); ++i) {
            const auto& [node, r] = cards[i];
            // Starts after the current card, so each pair is compared once and no card with
            // itself: four cards make six comparisons.
            for (size_t j = i + 1; j < cards.size(); ++j)
                EXPECT_FALSE(ScreenRects::Overlap(r, cards[j].second))
                    << node->gameObject()->name() << " overlaps "
                    << cards[j].first->gameObject()->name();
            for (const TextGraphic* t : node->GetComponentsInChildren<TextGraphic>()) {
                EXPECT_TRUE(ScreenRects::Inside(ScreenOf(t), r))
                    << node->gameObject()->name() << "'s " << t->gameObject()->name() << " \""
                    << t->text << "\" leaves its card";
                EXPECT_TRUE(ScreenRects::TextFits(*t)) << "\"" << t->text << "\" is too long";
            }
        }
        const RectTransform* frame = page.m_selectedFrame.get();
        // The frame must exist and be visible, otherwise the comparisons below would say nothing
        // about what the player sees.
        ASSERT_TRUE(frame && frame->gameObject()->activeInHierarchy());
        const Rect ring = ScreenRects::Of(*frame);
        const Graphic* ringGraphic = frame->gameObject()->GetComponent<Graphic>();
        for (const auto& [node, r] : cards) {
            // The frame is a child of the card it marks. Over that card it has to be drawn last,
            // so the card's other graphics need a lower depth; the frame's own graphic is left
            // out, as it cannot be below itself. For the remaining cards it is enough that the
            // frame does not reach them.
            if (frame->parent() == node->transform()) {
                for (const Graphic* g : node->GetComponentsInChildren<Graphic>())
                    if (g != ringGraphic) {
                        EXPECT_LT(g->depth(), ringGraphic->depth());
                    }
            } else {
                EXPECT_FALSE(ScreenRects::Overlap(ring, r))
                    << "the frame covers " << node->gameObject()->name();
            }
        }
    }

    // BACK, the title and the star counter share one row across the screen, inside the header,
    // and the list sits between the header and the detail panel.
    void ExpectBandsInPlace(const UIShopPage& page, const ScrollRect& scroll) {
        const float w = static_cast<float>(GetParam().width);
        const Rect screen(0.0f, 0.0f, w, static_cast<float>(GetParam().height));
        const Rect header = ScreenOf(page.transform()->Find("Header/Back"));
        const Rect detail = ScreenOf(page.transform()->Find("Detail/Back"));
        const Rect back = ScreenOf(page.transform()->Find("Header/Back/BackButton"));
        const auto* title = page.transform()->Find("Header/Back/Title");
        const Rect titleRect = ScreenOf(title);
        const Rect pill = ScreenOf(StarCollectHandler::I()->transform()->Find("Pill"));
        for (const Rect& r : {back, titleRect, pill}) {
            EXPECT_TRUE(ScreenRects::Inside(r, header)) << ScreenRects::Describe(r);
            EXPECT_TRUE(ScreenRects::Inside(r, screen)) << ScreenRects::Describe(r);
            // The centres may differ by less than half the height of BACK: with a button 80 pixels
            // high, a title 30 higher is still in the row and one 40 higher is not.
            EXPECT_LT(std::abs(r.center().y - back.center().y), 0.5f * back.height)
                << "off the row: " << ScreenRects::Describe(r);
        }
        // With the next line this fixes the order from left to right, BACK, title, stars, without
        // overlap beyond the slack.
        EXPECT_LE(back.xMax(), titleRect.xMin() + ScreenRects::kSlack);
        EXPECT_LE(titleRect.xMax(), pill.xMin() + ScreenRects::kSlack);
        // The margin grows with the screen: BACK must start within 27 pixels at a width of 540 and
        // within 96 at 1920.
        EXPECT_LT(back.xMin(), 0.05f * w)
            << "BACK stands at the left edge as the stars at the right";
        EXPECT_TRUE(ScreenRects::TextFits(*title->gameObject()->GetComponent<TextGraphic>()));
        const Rect view = ScreenOf(scroll.viewport.get());
        // With y growing upwards, the top of the view may not pass the bottom of the header, nor
        // its bottom the top of the detail panel. The list therefore never runs under either band.
        EXPECT_LE(view.yMax(), header.yMin() + ScreenRects::kSlack);
        EXPECT_GE(view.yMin(), detail.yMax() - ScreenRects::kSlack);
    }

    // Opens the page without Open, so the first frames are checked too. The list must stay in its
    // view in every frame, the pill is checked once the header rests, and cards and bands only at
    // the end, when their final places are known.
    template <class Page>
    void CheckShop() {
        UIHandler::I()->GotoMenu<Page>();
        Page* page = UIHandler::I()->GetMenu<Page>();
        ASSERT_NE(page, nullptr);
        // The `template` keyword in this chain is required because the type of `page` depends on
        // the template parameter; without it the `<` after GetComponent would be parsed as a
        // comparison.
        const auto* scroll = page->transform()
                                 ->Find("ScrollView")
                                 ->gameObject()
                                 ->template GetComponent<ScrollRect>();
        ASSERT_NE(scroll, nullptr);
        const Transform* header = page->transform()->Find("Header/Back");
        Vector3 last = header->position();
        // Counts the frames in a row in which the header has not moved, and returns to zero when
        // it does. If its last move is in frame 20, frames 21 to 23 bring it to 3 and the pill is
        // checked from frame 23 on.
        int still = 0;
        for (int frame = 0; frame < 120 && !HasFailure(); ++frame) {
            StepFrames(1);
            SCOPED_TRACE("frame " + std::to_string(frame + 1) + " after opening");
            ExpectListInsideItsView(*scroll);
            // The header has come to rest once it stays put for a few frames.
            still = header->position() == last ? still + 1 : 0;
            last = header->position();
            if (still >= 3) ExpectPillShows(*page);
        }
        // The count as the loop left it, so the header must still be at rest at the end. The
        // checks that follow need this, as they compare final positions.
        ASSERT_GE(still, 3) << "the header came to rest";
        ExpectCardsApart(*page);
        ExpectBandsInPlace(*page, *scroll);
    }
};

TEST_P(ShopLayout, TheMainShopsCardsHeaderAndListFitTheScreen) {
    CheckShop<UIShop2>();
}

TEST_P(ShopLayout, TheSecondShopsCardsHeaderAndListFitTheScreen) {
    CheckShop<UIShop>();
}

// Runs both shop tests once for each shape, with the shape's name at the end of the test name, so
// a failure shows which shop and which screen it concerns.
INSTANTIATE_TEST_SUITE_P(EveryShape, ShopLayout, ::testing::ValuesIn(kScreenShapes),
                         [](const auto& shape) { return std::string(shape.param.name); });
