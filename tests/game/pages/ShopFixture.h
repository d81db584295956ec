/*
 * Builds complete shop pages in code, so a test can open a shop, click its buttons and read its
 * labels without any stored scene. A page is put together in a fixed order: Catalogue makes the
 * toys, PageObject makes the root, AddShopParts fills in the fields both shops share, and then the
 * main shop adds rarity blocks or the second shop adds a grid. The page is opened only after the
 * creation batch around that work has closed. Tests then find nodes and buttons by object name,
 * and read sales through the shared star counter and Quantity.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "game/meta/UserData.h"
#include "game/pages/BuyButtonBehavior.h"
#include "game/pages/StarCollectHandler.h"
#include "game/pages/UIObjBlock.h"
#include "game/pages/UIShop.h"
#include "game/pages/UIShop2.h"
#include "game/pages/UIShowUnlockObj.h"
#include "game/trading/CharacterEntitySaveData.h"
#include "game/trading/DPResourcesManager.h"
#include "game/trading/FidgetNode.h"
#include "game/trading/FidgetObj.h"
#include "game/ui/UIHandler.h"
#include "game/ui/ZevText.h"
#include "support/EngineHarness.h"

/// Hand-built shop pages over a small catalogue: bare nodes (button, icon, price and count
/// labels), the detail labels and buttons, and a star counter whose stars land in a second.
class ShopFixture : public EngineHarness {
protected:
    void SetUp() override {
        EngineHarness::SetUp();
        CreationBatch batch(engine());
        SceneObject* bar = scene().CreateObject<RectTransform>("StarBar");
        stars = bar->AddComponent<StarCollectHandler>();
        // The marker is a child of the bar, and both belong to the persistent scene, as do the
        // pages the other helpers build.
        stars->m_marker = static_cast<RectTransform*>(
            scene().CreateObject<RectTransform>("Marker", bar->transform())->transform());
        // The template makes each star in the scene of the parent it is given, so it captures
        // nothing from the fixture.
        stars->m_starTemplate = ObjectTemplate("FlyingStar", [](Transform* parent) {
            return parent->gameObject()->scene()->CreateObject<RectTransform>("FlyingStar", parent);
        });
    }

    Scene& scene() { return engine().scenes().persistent(); }

    /// A catalogue of toys at these dollar prices, ids 0, 1, 2...
    DPResourcesManager* Catalogue(const std::vector<int>& prices) {
        CreationBatch batch(engine());
        SceneObject* root = scene().CreateObject("Catalogue");
        auto* cat = root->AddComponent<DPResourcesManager>();
        // The id of a toy is its position in the price list, so Catalogue({40, 1250}) gives toy 0
        // at 40 and toy 1 at 1250. Tests use these ids directly in the save data and in Node.
        for (size_t i = 0; i < prices.size(); ++i) {
            SceneObject* t = scene().CreateObject("Toy" + std::to_string(i), root->transform());
            // The toy is switched off before its component is added. Toys here only carry an id
            // and a price; what a page shows are the nodes made by MakeNode.
            t->SetActive(false);
            auto* toy = t->AddComponent<FidgetObj>();
            toy->m_index = static_cast<int>(i);
            toy->m_price = prices[i];
            cat->m_allObjs.emplace_back(toy);
        }
        return cat;
    }

    /// One bare toy node under a parent.
    static SceneObject* MakeNode(Transform* parent) {
        // The method is static so that its address can serve as an ObjectTemplate callback. It
        // therefore reaches the scene and the engine through the parent, which must not be null.
        Scene& s = *parent->gameObject()->scene();
        CreationBatch batch(s.engine());
        SceneObject* obj = s.CreateObject<RectTransform>("FidgetButton", parent);
        // The size equals the grid cell size in SecondShop, so change the two together.
        static_cast<RectTransform*>(obj->transform())->SetSizeDelta(Vector2(100.0f, 140.0f));
        auto* node = obj->AddComponent<FidgetNode>();
        // The button sits on the same object as the node, which is why tests can pass a node's
        // m_button straight to OnButtonClicked.
        node->m_button = obj->AddComponent<Button>();
        node->m_icon =
            s.CreateObject<RectTransform>("Icon", obj->transform())->AddComponent<Image>();
        node->m_priceText =
            s.CreateObject<RectTransform>("Price", obj->transform())->AddComponent<Text>();
        node->m_numberText =
            s.CreateObject<RectTransform>("Number", obj->transform())->AddComponent<Text>();
        return obj;
    }

    // Puts the wrapper and the rich text it writes to on one object and links them. A wrapper
    // without this link would have no text component assigned.
    ZevText* Label(Transform* parent, const std::string& name) {
        SceneObject* obj = scene().CreateObject<RectTransform>(name, parent);
        auto* label = obj->AddComponent<ZevText>();
        label->m_tmpText = obj->AddComponent<RichText>();
        return label;
    }

    // The object name matters, because Click finds a button by it and not by a field.
    Button* AddButton(Transform* parent, const std::string& name) {
        return scene().CreateObject<RectTransform>(name, parent)->AddComponent<Button>();
    }

    /// The detail panel, buttons and highlight every shop has.
    void AddShopParts(UIShopPage& shop, DPResourcesManager* catalogue) {
        Transform* page = shop.transform();
        shop.m_rsManager = catalogue;
        shop.m_fidgetNumberText = Label(page, "Quantity");
        shop.m_fidgetPriceText = Label(page, "Price");
        shop.m_fidgetIcon =
            scene().CreateObject<RectTransform>("Icon", page)->AddComponent<Image>();
        shop.m_priceText = Label(page, "BuyPrice");
        shop.m_sellPriceText = Label(page, "SellPrice");
        shop.m_buyButon = AddButton(page, "BuyButton");
        shop.m_sellButon = AddButton(page, "SellButton");
        // Each pair joins an object name to a pointer to the page field that receives the
        // behaviour, so both video buttons are built the same way. The behaviour goes on the
        // button's own object, and MainShop depends on that when it looks up the Button beside it.
        for (auto [name, field] :
             {std::pair{"MoreStarButton", &UIShopPage::m_freeStarVideoAdBehavior},
              std::pair{"UnlockRandomButton", &UIShopPage::m_unlockVideoAdBehavior}}) {
            auto* wobble = AddButton(page, name)->gameObject()->AddComponent<BuyButtonBehavior>();
            // Starts switched off, so a test that later finds it enabled knows that a click did
            // it.
            wobble->SetEnabled(false);
            shop.*field = wobble;
        }
        // No field keeps this button; tests reach it by name through Click.
        AddButton(page, "BackButton");
        // The highlight begins as a child of the page. Selecting a toy moves it under that toy's
        // node, which is how tests tell what is highlighted.
        shop.m_selectedFrame = static_cast<RectTransform*>(
            scene().CreateObject<RectTransform>("SelectedFrame", page)->transform());
    }

    // With no stack given the page gets no parent; otherwise it becomes a child of the stack
    // object.
    SceneObject* PageObject(const std::string& name, Transform* stack = nullptr) {
        SceneObject* obj = scene().CreateObject<RectTransform>(name, stack);
        obj->AddComponent<Canvas>();
        obj->AddComponent<CanvasGroup>();
        return obj;
    }

    /// The main shop with a block per rarity, created and opened (or, under a screen stack,
    /// left for the stack to open).
    UIShop2* MainShop(DPResourcesManager* catalogue, Transform* stack = nullptr) {
        // Declared outside the inner scope because the batch has to end before the page is opened,
        // while the pointer is still needed afterwards.
        UIShop2* shop = nullptr;
        {
            CreationBatch batch(engine());
            SceneObject* obj = PageObject("UIShop2", stack);
            // Casting the counter to a rarity relies on the enumerators running from zero without
            // gaps and on Count coming last.
            for (int r = 0; r < static_cast<int>(FidgetObj::Rarity::Count); ++r) {
                SceneObject* b = scene().CreateObject<RectTransform>("Block", obj->transform());
                auto* block = b->AddComponent<UIObjBlock>();
                block->m_rarity = static_cast<FidgetObj::Rarity>(r);
                // The block's own rectangle serves as the bar, and the list is a separate child
                // inside it.
                block->m_bar = static_cast<RectTransform*>(b->transform());
                block->m_list = static_cast<RectTransform*>(
                    scene().CreateObject<RectTransform>("List", b->transform())->transform());
                block->m_titleText = Label(b->transform(), "Title");
                block->m_prefab = ObjectTemplate("FidgetButton", &MakeNode);
            }
            shop = obj->AddComponent<UIShop2>();
            // Collects the blocks from the hierarchy, so this has to come after the loop that
            // creates them.
            for (UIObjBlock* block : obj->GetComponentsInChildren<UIObjBlock>(true))
                shop->m_blocks.emplace_back(block);
            AddShopParts(*shop, catalogue);
            shop->m_fidgetRarityText = Label(obj->transform(), "Rarity");
            // Must follow AddShopParts, which sets the behaviour read here.
            shop->m_unlockRandomButton = shop->m_unlockVideoAdBehavior->GetComponent<Button>();
        }
        if (!stack) shop->Enable(true);
        return shop;
    }

    /// The main shop and an unlock screen in a screen stack, the shop opened.
    UIShop2* StackedShop(DPResourcesManager* catalogue) {
        UIShop2* shop = nullptr;
        {
            // This batch stays open around the one inside MainShop, so the stack, the shop and the
            // unlock screen are all in place before it closes.
            CreationBatch batch(engine());
            SceneObject* stack = scene().CreateObject("UIHandler");
            stack->AddComponent<UIHandler>();
            shop = MainShop(catalogue, stack->transform());
            PageObject("UIShowUnlockObj", stack->transform())->AddComponent<UIShowUnlockObj>();
        }
        // Opening goes through the handler, so the shop becomes its current menu and a later pop
        // can return to it.
        UIHandler::I()->GotoMenu<UIShop2>();
        return shop;
    }

    /// The second shop over a grid, created and opened.
    UIShop* SecondShop(DPResourcesManager* catalogue) {
        UIShop* shop = nullptr;
        {
            CreationBatch batch(engine());
            SceneObject* obj = PageObject("UIShop");
            shop = obj->AddComponent<UIShop>();
            AddShopParts(*shop, catalogue);
            SceneObject* list = scene().CreateObject<RectTransform>("List", obj->transform());
            auto* grid = list->AddComponent<GridLayoutGroup>();
            grid->cellSize = Vector2(100.0f, 140.0f);
            grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
            // Two columns put toy 4 in the third row, which the GotoNode test counts on.
            grid->constraintCount = 2;
            shop->m_listHolder = static_cast<RectTransform*>(list->transform());
            shop->m_fidgetPrefab = ObjectTemplate("FidgetButton", &MakeNode);
        }
        shop->Enable(true);
        return shop;
    }

    /// The node of a toy on a page, by its name.
    static FidgetNode* Node(UIPage* page, int id) {
        // MakeNode names every node plain "FidgetButton"; the id is appended when the page sets
        // its nodes up. The result is null when the page has no node for that id, so callers must
        // pass one that exists before they dereference it.
        for (FidgetNode* n : page->GetComponentsInChildren<FidgetNode>(true))
            if (n->gameObject()->name() == "FidgetButton" + std::to_string(id)) return n;
        return nullptr;
    }

    /// Clicks a button of a page as its listener would.
    static void Click(UIPage* page, const std::string& name) {
        // Calls the page handler directly and never looks at interactable, so a test can prove
        // that the handler itself refuses. The first button with the name wins, and a missing one
        // records a failure without stopping the test.
        for (Button* b : page->GetComponentsInChildren<Button>(true))
            if (b->gameObject()->name() == name) {
                page->OnButtonClicked(*b);
                return;
            }
        ADD_FAILURE() << "no button " << name;
    }

    static int Quantity(int id) {
        // A toy without a record counts as 0, the same as one that is unlocked with none left, so
        // this cannot tell locked from sold out.
        const auto* o = CharacterEntitySaveData::I().GetObj(id, false);
        return o ? o->qty : 0;
    }

    // Set in SetUp, and owned by the scene object it was added to.
    StarCollectHandler* stars = nullptr;
};
