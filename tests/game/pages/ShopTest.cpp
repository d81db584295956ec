/*
 * Tests the shop pages: prices, buying and selling, stars earned by selling or by video,
 * unlocking, rarity blocks and scrolling. Catalogue turns a list of dollar prices into toys whose
 * ids are their positions in it, and MainShop, SecondShop and StackedShop build a page over that
 * catalogue. Owned toys and stars are kept in CharacterEntitySaveData and UserData, which the shop
 * and the tests share. A test that changes them behind an open shop has to call Enable or
 * UpdateStatus before it checks the page. Earned stars take many frames to land and the shop
 * ignores its buttons meanwhile, so tests step until the count of flying stars is 0.
 */
#include <set>
#include <string>
#include <vector>

#include "ShopFixture.h"
#include "engine/ui/ScrollRect.h"
#include "game/trading/LevelManager.h"
#include "game/trading/UIInventoryList.h"
#include "game/ui/UIHandler.h"

namespace {

using PagesShop = ShopFixture;

TEST_F(PagesShop, SellPricesAreHalfTheBuyPriceAndTheSellButtonHidesWhereNothingSells) {
    const struct {
        const char* name;
        // In these rows the buy price is the dollars divided by 150: 450 gives 3. Half of it is
        // rounded to the nearest whole star, with ties going to the even one: 0.5 gives 0, 1.5
        // gives 2, 2.5 gives 2 and 3.5 gives 4.
        int dollars;
        int owned;
        const char* buyLabel;
        const char* sellLabel;
        bool canSell;
    } rows[] = {
        {"buy 1 sells for 0, refused even when owned", 150, 2, "1 <sprite=0>", "", false},
        {"buy 3 sells for 2", 450, 1, "3 <sprite=0>", "2 <sprite=0>", true},
        {"buy 5 sells for 2 (half to even)", 750, 1, "5 <sprite=0>", "2 <sprite=0>", true},
        {"buy 7 sells for 4 (half to even)", 1050, 1, "7 <sprite=0>", "4 <sprite=0>", true},
        {"none owned sells nothing", 1050, 0, "7 <sprite=0>", "", false},
    };
    std::vector<int> prices;
    // Collected in row order, so a row's index is also the id of its toy.
    for (const auto& row : rows) prices.push_back(row.dollars);
    DPResourcesManager* cat = Catalogue(prices);
    for (int id = 0; id < static_cast<int>(std::size(rows)); ++id) {
        CharacterEntitySaveData::AddObj(id, 1);  // unlocked, then down to what the row owns
        CharacterEntitySaveData::AddObj(id, rows[id].owned);
        // One toy is added and removed again so that a row owning none still has its toy unlocked:
        // 1, then 1 + 0, then 0. A locked toy could not be selected.
        CharacterEntitySaveData::RemoveObj(id, 1);
    }
    UIShop2* shop = MainShop(cat);
    for (int id = 0; id < static_cast<int>(std::size(rows)); ++id) {
        const auto& row = rows[id];
        SCOPED_TRACE(row.name);
        shop->OnButtonClicked(*Node(shop, id)->m_button);
        EXPECT_EQ(shop->m_currFidgetNode.get(), Node(shop, id));
        EXPECT_EQ(shop->m_priceText->text(), row.buyLabel);
        EXPECT_EQ(shop->m_sellPriceText->text(), row.sellLabel);
        EXPECT_EQ(shop->m_sellButon->interactable, row.canSell);
        EXPECT_EQ(shop->m_sellButon->gameObject()->activeSelf(), row.canSell)
            << "SELL shows its price, or is not there at all";
        // SELL is clicked even in the rows where it is hidden, so the refusal has to come from the
        // handler too and not just from the button's state.
        Click(shop, "SellButton");
        EXPECT_EQ(stars->m_count, row.canSell ? UIShopPage::SellPrice(shop->m_buyPrice) : 0);
        EXPECT_EQ(Quantity(id), row.canSell ? row.owned - 1 : row.owned);
        // Buttons are ignored while stars fly, so without this wait the next row's toy would not
        // be selected.
        StepUntil([&] { return stars->m_count == 0; }, 600);
    }
}

TEST_F(PagesShop, TheDetailPanelDescribesTheSelectedToy) {
    UIShop2* shop = MainShop(Catalogue({40, 1250}));
    EXPECT_EQ(shop->m_currFidgetNode.get(), nullptr) << "nothing unlocked, nothing selected";
    CharacterEntitySaveData::AddObj(1, 3);
    // The toy was stored after the shop was built, so the shop has to be shown again to find it
    // and select it.
    shop->Enable(true);
    ASSERT_EQ(shop->m_currFidgetNode.get(), Node(shop, 1));
    EXPECT_EQ(shop->m_fidgetNumberText->text(), "Quantity: x3");
    EXPECT_EQ(shop->m_fidgetPriceText->text(), "Price: $1,250");
    EXPECT_EQ(shop->m_fidgetRarityText->text(), "Rarity: Rare");
    EXPECT_EQ(shop->m_selectedFrame->parent(), Node(shop, 1)->transform());
    EXPECT_TRUE(shop->m_selectedFrame->gameObject()->activeSelf());
    EXPECT_FALSE(Node(shop, 0)->m_button->interactable) << "a locked toy cannot be selected";
}

TEST_F(PagesShop, BuyingTakesTheStarsAtOnceAndNeedsEnoughOfThem) {
    UIShop2* shop = MainShop(Catalogue({750}));
    CharacterEntitySaveData::AddObj(0, 1);
    // The toy costs 5 stars, so 4 is one too few. The 6 set later covers one purchase and leaves
    // 1, which is too few for a second.
    UserData::SetTotalStars(4);
    shop->Enable(true);
    EXPECT_FALSE(shop->m_buyButon->interactable);
    Click(shop, "BuyButton");  // the handler checks the balance again
    EXPECT_EQ(Quantity(0), 1);
    EXPECT_EQ(UserData::GetTotalStar(), 4);
    UserData::SetTotalStars(6);
    // The balance was changed without the shop's knowledge, so BUY stays disabled until the status
    // is refreshed.
    shop->UpdateStatus();
    EXPECT_TRUE(shop->m_buyButon->interactable);
    Click(shop, "BuyButton");
    EXPECT_EQ(Quantity(0), 2);
    EXPECT_EQ(UserData::GetTotalStar(), 1);
    EXPECT_EQ(stars->m_count, 0) << "no animation";
    EXPECT_EQ(shop->m_fidgetNumberText->text(), "Quantity: x2");
    EXPECT_FALSE(shop->m_buyButon->interactable);
}

TEST_F(PagesShop, SoldStarsFlyOneByOneAndTheShopWaitsForTheLast) {
    UIShop2* shop = MainShop(Catalogue({1050}));  // buys for 7, sells for 4
    CharacterEntitySaveData::AddObj(0, 3);
    UserData::SetTotalStars(3);
    shop->Enable(true);
    ASSERT_FALSE(shop->m_buyButon->interactable);
    Click(shop, "SellButton");
    EXPECT_EQ(stars->m_count, 4);
    EXPECT_EQ(Quantity(0), 2) << "the toy goes at once";
    EXPECT_EQ(UserData::GetTotalStar(), 7) << "the stars are stored at once";
    // The stars a player sees are the stored total less those still in the air. Right after the
    // sale that is 7 − 4 = 3, the balance from before it.
    const auto shown = [] { return UserData::GetTotalStar() - UserData::StarsToShow(); };
    EXPECT_EQ(shown(), 3) << "and shown as they land";
    // While they fly every button is ignored.
    Click(shop, "SellButton");
    Click(shop, "BuyButton");
    EXPECT_EQ(stars->m_count, 4);
    EXPECT_EQ(Quantity(0), 2);
    std::set<int> arrivals;
    int last = shown();
    // Steps one frame at a time so that two stars landing together would show as a jump of 2. The
    // limit of 600 frames ends the loop if a star fails to land.
    for (int frame = 0; frame < 600 && stars->m_count > 0; ++frame) {
        StepFrames(1);
        const int now = shown();
        EXPECT_LE(now - last, 1) << "one star per arrival";
        if (now != last) arrivals.insert(frame);
        last = now;
        if (stars->m_count > 0) {
            // The stored total of 7 already covers the price of 7, so it is the flying stars that
            // keep BUY disabled here, not the balance.
            EXPECT_FALSE(shop->m_buyButon->interactable);
        }
    }
    // Four different frames, one for each star of the sale.
    EXPECT_EQ(arrivals.size(), 4u);
    EXPECT_EQ(UserData::GetTotalStar(), 7);
    StepFrames(1);
    EXPECT_TRUE(shop->m_buyButon->interactable) << "refreshed when the last one landed";
}

TEST_F(PagesShop, FreeStarsLaunchATenthOfASecondApartAndAddFive) {
    UIShop2* shop = MainShop(Catalogue({750}));
    CharacterEntitySaveData::AddObj(0, 1);
    shop->Enable(true);
    shop->OnRewarded(false);
    EXPECT_EQ(stars->m_count, 0) << "a video closed early pays nothing";
    shop->OnRewarded(true);
    EXPECT_EQ(stars->m_count, UIShopPage::FREE_STAR);
    std::vector<int> arrivals;
    const auto shown = [] { return UserData::GetTotalStar() - UserData::StarsToShow(); };
    for (int frame = 0; frame < 600 && stars->m_count > 0; ++frame) {
        const int before = shown();
        StepFrames(1);
        const int gained = shown() - before;
        EXPECT_LE(gained, 1);
        // Notes the frame in which a star landed. The gaps between these frames stand for the gaps
        // between launches.
        if (gained == 1) arrivals.push_back(frame);
    }
    ASSERT_EQ(arrivals.size(), 5u);
    for (size_t i = 1; i < arrivals.size(); ++i)
        EXPECT_NEAR(arrivals[i] - arrivals[i - 1], 6, 1) << "0.1 s at 60 frames a second";
    // The unpaid video added nothing, so the whole balance is the five stars of the paid one,
    // which is exactly the toy's price.
    EXPECT_EQ(UserData::GetTotalStar(), 5);
    StepFrames(1);
    EXPECT_TRUE(shop->m_buyButon->interactable) << "five stars buy the toy";
}

TEST_F(PagesShop, TheUnlockButtonIsUsableWhileSomeToyIsLocked) {
    DPResourcesManager* cat = Catalogue({40, 60});
    CharacterEntitySaveData::AddObj(0, 1);
    UIShop2* shop = MainShop(cat);
    EXPECT_TRUE(shop->m_unlockRandomButton->interactable);
    CharacterEntitySaveData::AddObj(1, 1);
    // The last locked toy was unlocked in the save alone, so the shop has to be shown again to
    // notice it.
    shop->Enable(true);
    EXPECT_FALSE(shop->m_unlockRandomButton->interactable);
}

TEST_F(PagesShop, AVideoThatIsNotReadyWobblesItsButton) {
    UIShop2* shop = MainShop(Catalogue({40}));
    for (const char* name : {"MoreStarButton", "UnlockRandomButton"}) {
        SCOPED_TRACE(name);
        Click(shop, name);
        BuyButtonBehavior* wobble = std::string(name) == "MoreStarButton"
                                        ? shop->m_freeStarVideoAdBehavior.get()
                                        : shop->m_unlockVideoAdBehavior.get();
        EXPECT_TRUE(wobble->enabled());
        // A timer at 0 means the wobble has been started from its beginning and has not yet
        // advanced.
        EXPECT_EQ(wobble->m_timer, 0.0f);
    }
    // A refused unlock must not leave the shop waiting, since its buttons are ignored while this
    // flag is set.
    EXPECT_FALSE(shop->m_isUnlocking);
}

TEST_F(PagesShop, RarityBlocksAreSizedForThreeNodesPerRow) {
    const struct {
        const char* name;
        FidgetObj::Rarity rarity;
        int dollars;  // of that rarity
        int count;
        const char* title;
        // A row of nodes is 150 high with 15 between rows: seven toys fill three rows, 3 × 150 + 2
        // × 15 = 480, and four fill two, 2 × 150 + 15 = 315. The background adds 120, so 480
        // becomes 600, and Legendary adds 250 more for 850.
        float grid, background;
    } rows[] = {
        {"seven toys, three rows", FidgetObj::Rarity::Normal, 500, 7, "NORMAL", 480.0f, 600.0f},
        {"Legendary has room for its banner", FidgetObj::Rarity::Legendary, 5000, 7, "LEGENDARY",
         480.0f, 850.0f},
        {"one full row", FidgetObj::Rarity::Cheap, 40, 3, "CHEAP", 150.0f, 270.0f},
        {"one more starts a row", FidgetObj::Rarity::Rare, 1500, 4, "RARE", 315.0f, 435.0f},
        {"no toys", FidgetObj::Rarity::Rare, 40, 2, "RARE", 0.0f, 120.0f},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The toys of a case share one price and so one rarity. In the last case that price
        // belongs to another rarity than the block's, so the block has to leave them out.
        DPResourcesManager* cat = Catalogue(std::vector<int>(row.count, row.dollars));
        SceneObject* obj = scene().CreateObject<RectTransform>("Block");
        auto* block = obj->AddComponent<UIObjBlock>();
        block->m_rarity = row.rarity;
        block->m_bar = static_cast<RectTransform*>(obj->transform());
        // Both widths are set beforehand because Init is to change the heights alone; the list's
        // width is checked afterwards.
        block->m_bar->SetSizeDelta(Vector2(440.0f, 0.0f));
        block->m_list = static_cast<RectTransform*>(
            scene().CreateObject<RectTransform>("List", obj->transform())->transform());
        block->m_list->SetSizeDelta(Vector2(390.0f, 0.0f));
        block->m_titleText = Label(obj->transform(), "Title");
        block->m_prefab = ObjectTemplate("FidgetButton", &MakeNode);
        block->Init(nullptr, cat);
        EXPECT_EQ(block->m_titleText->text(), row.title);
        EXPECT_EQ(block->m_list->sizeDelta(), Vector2(390.0f, row.grid)) << "width kept";
        EXPECT_EQ(block->m_bar->sizeDelta().y, row.background);
        const bool ofRarity = FidgetObj::GetRarityByPrice(row.dollars) == row.rarity;
        EXPECT_EQ(block->m_items.size(), ofRarity ? static_cast<size_t>(row.count) : 0u);
    }
}

TEST_F(PagesShop, TheMainShopKeepsItsSelectionBetweenShowings) {
    DPResourcesManager* cat = Catalogue({40, 60, 500, 5000});
    CharacterEntitySaveData::AddObj(0, 1);
    CharacterEntitySaveData::AddObj(2, 1);
    UIShop2* shop = MainShop(cat);
    // Toys 0 and 2 are both unlocked, and the main shop starts on the first of them. Selecting toy
    // 2 next makes a kept selection differ from this default.
    EXPECT_EQ(shop->m_currFidgetNode.get(), Node(shop, 0)) << "the first unlocked toy";
    shop->OnButtonClicked(*Node(shop, 2)->m_button);
    shop->Enable(false);
    shop->Enable(true);
    EXPECT_EQ(shop->m_currFidgetNode.get(), Node(shop, 2)) << "kept between showings";
    for (int id = 0; id < 4; ++id) ASSERT_NE(Node(shop, id), nullptr) << "made once, named by id";
}

TEST_F(PagesShop, TheUnlockVideoOpensTheUnlockScreenAndComingBackEndsTheWait) {
    DPResourcesManager* cat = Catalogue({40, 60});
    CharacterEntitySaveData::AddObj(0, 1);
    // This shop sits on the menu stack, which the test needs to see the unlock screen pushed over
    // it and popped again.
    UIShop2* shop = StackedShop(cat);

    UIHandler* ui = UIHandler::I();
    ASSERT_TRUE(shop->IsEnabled());
    shop->OnUnlockRewarded(false);
    EXPECT_EQ(ui->GetCurrMenu(), shop) << "no reward, nothing happens";
    shop->OnUnlockRewarded(true);
    EXPECT_TRUE(shop->m_isUnlocking);
    EXPECT_EQ(ui->GetCurrMenu(), ui->GetMenu<UIShowUnlockObj>());
    Click(shop, "BackButton");
    EXPECT_EQ(ui->GetCurrMenu(), ui->GetMenu<UIShowUnlockObj>()) << "ignored while unlocking";
    // The win is stored before the menu is popped, so the shop finds nothing locked when it comes
    // back and disables the unlock button.
    CharacterEntitySaveData::AddObj(1, 1);  // won on the unlock screen
    ui->PopMenu();
    EXPECT_EQ(ui->GetCurrMenu(), shop);
    EXPECT_FALSE(shop->m_isUnlocking);
    EXPECT_FALSE(shop->m_unlockRandomButton->interactable) << "nothing left to unlock";
    Click(shop, "BackButton");
    EXPECT_FALSE(shop->IsEnabled());
}

TEST_F(PagesShop, BackLeavesTheShopAndTheTradesStripShowsWhatWasBought) {
    DPResourcesManager* cat = Catalogue({40, 60});
    CharacterEntitySaveData::AddObj(0, 1);
    CharacterEntitySaveData::AddObj(1, 1);
    CharacterEntitySaveData::RemoveObj(1, 1);  // unlocked, none owned
    UIInventoryList* strip = nullptr;
    {
        // The director gets its strip while the batch is open, and the block closes the batch
        // before the strip is read.
        CreationBatch batch(engine());
        auto* director = scene().CreateObject("LevelManager")->AddComponent<LevelManager>();
        strip = scene().CreateObject<RectTransform>("Strip")->AddComponent<UIInventoryList>();
        director->m_inventoryList = strip;
    }
    // Toy 1 is unlocked but none is owned, so the strip lists toy 0 alone.
    ASSERT_EQ(strip->m_fidgetNodes.size(), 1u);
    UIShop2* shop = StackedShop(cat);
    UserData::SetTotalStars(5);
    shop->OnButtonClicked(*Node(shop, 1)->m_button);
    Click(shop, "BuyButton");
    ASSERT_EQ(Quantity(1), 1);
    Click(shop, "BackButton");
    EXPECT_FALSE(shop->IsEnabled());
    // The test does not refresh the strip itself, so buying the toy or leaving the shop has to do
    // it.
    EXPECT_EQ(strip->m_fidgetNodes.size(), 2u) << "the bought toy is in the strip";
}

TEST_F(PagesShop, TheSecondShopWithOneLockedToyUnlocksItAtOnce) {
    DPResourcesManager* cat = Catalogue({40, 60, 80});
    CharacterEntitySaveData::AddObj(0, 1);
    CharacterEntitySaveData::AddObj(2, 1);
    UIShop* shop = SecondShop(cat);
    // The second shop starts on the last unlocked toy, where the main shop starts on the first.
    EXPECT_EQ(shop->m_currFidgetNode.get(), Node(shop, 2)) << "the last unlocked toy";
    ASSERT_EQ(shop->m_lockedNodes.size(), 1u);
    // With a single locked toy there is nothing to draw between, so toy 1 has to be won within
    // this call, with no frames stepped.
    shop->OnUnlockRewarded(true);
    EXPECT_TRUE(CharacterEntitySaveData::IsUnlocked(1));
    EXPECT_EQ(Quantity(1), 1);
    EXPECT_FALSE(shop->m_isUnlocking);
    EXPECT_EQ(shop->m_currFidgetNode.get(), Node(shop, 1));
    EXPECT_EQ(shop->m_selectedFrame->parent(), Node(shop, 1)->transform());
    EXPECT_TRUE(shop->m_lockedNodes.empty());
    shop->OnUnlockRewarded(true);  // nothing left to win
    EXPECT_FALSE(shop->m_isUnlocking);
}

TEST_F(PagesShop, TheLotteryHopsOverTheLockedToysWhileTheShopWaits) {
    DPResourcesManager* cat = Catalogue({40, 60, 80, 100, 120});
    CharacterEntitySaveData::AddObj(0, 1);
    // The stars are more than enough for the toy, so when BUY does nothing below, the running
    // lottery is the reason and not the balance.
    UserData::SetTotalStars(50);
    UIShop* shop = SecondShop(cat);
    shop->OnUnlockRewarded(true);
    ASSERT_TRUE(shop->m_isUnlocking);
    Click(shop, "BuyButton");
    EXPECT_EQ(Quantity(0), 1) << "buttons are ignored during the lottery";
    // The highlight is a child of the node it marks, so a change of its parent is a hop.
    Transform* on = shop->m_selectedFrame->parent();
    int hops = 0, frames = 0;
    // Ends when the lottery clears the flag, or after 600 frames if it does not.
    for (; frames < 600 && shop->m_isUnlocking; ++frames) {
        StepFrames(1);
        if (shop->m_selectedFrame->parent() != on) {
            ++hops;
            EXPECT_FALSE(on->gameObject()->GetComponent<FidgetNode>() ==
                         shop->m_selectedFrame->parent()->gameObject()->GetComponent<FidgetNode>());
            on = shop->m_selectedFrame->parent();
        }
    }
    // The number of hops may vary from run to run, so the test accepts a range and not one value.
    EXPECT_GE(hops, 15);
    EXPECT_LE(hops, 29);
    // The node last seen under the highlight has to be the one that was won.
    FidgetNode* won = on->gameObject()->GetComponent<FidgetNode>();
    EXPECT_EQ(shop->m_currFidgetNode.get(), won);
    EXPECT_EQ(Quantity(won->m_id), 1);
    int unlocked = 0;
    // Starts at 1 because toy 0 was unlocked beforehand. One win among the other four leaves three
    // locked.
    for (int id = 1; id < 5; ++id) unlocked += CharacterEntitySaveData::IsUnlocked(id) ? 1 : 0;
    EXPECT_EQ(unlocked, 1) << "exactly the toy under the highlight";
    EXPECT_EQ(shop->m_lockedNodes.size(), 3u);
}

TEST_F(PagesShop, GotoNodeOpensAtTheTopOrBringsTheNodesRowWholeToTheTop) {
    // Nine toys in rows of two, 140 high: five rows, 700 in all, seen through a view 300 high.
    DPResourcesManager* cat = Catalogue({40, 60, 80, 100, 120, 140, 160, 180, 200});
    UIShop* shop = SecondShop(cat);
    SceneObject* viewObj = scene().CreateObject<RectTransform>("View", shop->transform());
    auto* view = static_cast<RectTransform*>(viewObj->transform());
    view->SetSizeDelta(Vector2(200.0f, 300.0f));
    auto* scroll = viewObj->AddComponent<ScrollRect>();
    scroll->viewport = view;
    scroll->content = shop->m_listHolder;
    shop->m_scrollRect = scroll;
    shop->m_listHolder->SetSizeDelta(Vector2(200.0f, 700.0f));
    ASSERT_EQ(shop->GetNodeIndex(4), 4);
    EXPECT_EQ(shop->GetNodeIndex(9), -1);
    EXPECT_EQ(shop->GetFidgetNode(9), nullptr);
    // The list is scrolled by moving it up, so its y is the distance scrolled from the top.
    const auto top = [&] { return shop->m_listHolder->anchoredPosition().y; };

    // 11 modulo 9 is index 2, in the second row. That row spans 140 to 280 and fits the 300 high
    // view, so the list does not move.
    shop->GotoNode(2 + 9);  // modulo the node count: the second row, whole from the top
    EXPECT_FLOAT_EQ(top(), 0.0f) << "opens at the top";
    shop->GotoNode(4);  // the third row comes up to the top, no row above it cut
    const auto* node = static_cast<RectTransform*>(Node(shop, 4)->transform());
    // The node's y is that of its centre, so half a row is taken off to get its upper edge: 350 −
    // 70 = 280, the height of the two rows above it.
    EXPECT_FLOAT_EQ(top(), -node->anchoredPosition().y - 70.0f);
    EXPECT_FLOAT_EQ(top(), 280.0f);
    // Index 8 is in the fifth row, which starts at 560, but the list can scroll no further than
    // 700 − 300 = 400.
    shop->GotoNode(8);  // the last row: no further than the end of the list
    EXPECT_FLOAT_EQ(top(), 400.0f);
}

}  // namespace
