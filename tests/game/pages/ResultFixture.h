/*
 * Builds a scene holding a finished trade and a result page over it, so that a test can choose how
 * the round went and read back what the page shows. SetUp loads the scene through Build, which
 * makes and links the traders and the director, then lays out the page. A test then fills the
 * round with Gives, Gets, Buttons and BinMoney, calls Open, and asks Holder and Verdict for the
 * outcome. The round has to be filled before Open, because a later change needs another Open or a
 * list SetUp to be seen. The helpers write to the components' fields directly, so no trade is
 * actually played.
 */
#pragma once
#include <initializer_list>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/pages/BuyButtonBehavior.h"
#include "game/pages/TradeResultImageText.h"
#include "game/pages/TradeValueBars.h"
#include "game/pages/UIRankList.h"
#include "game/pages/UIResult2.h"
#include "game/pages/UIStaticsNode.h"
#include "game/trading/ButtonEntity.h"
#include "game/trading/ButtonHandler.h"
#include "game/trading/CharacterEntity.h"
#include "game/trading/FidgetLevel.h"
#include "game/trading/FidgetObj.h"
#include "game/trading/FinishBin.h"
#include "game/trading/LevelManager.h"
#include "game/trading/MCounter.h"
#include "game/ui/ZevMovOnEnable.h"

/// A finished round made by hand (a director over two traders with their bins and buttons, toys
/// given and collected) and a result page wired the way content wires it, with plain rows and
/// value bars on the lists' totals.
/// `Fixture` is the harness to build on (EngineHarness or one of its kinds).
template <class Fixture>
class ResultFixture : public Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        // The callback holds `this` and calls Build, so when the scene is loaded again the
        // fixture's pointers are filled with the new scene's objects.
        this->LoadScene("Result", [this](Scene& s) { Build(s); });
    }

    void Build(Scene& s) {
        level = s.CreateObject("Level")->AddComponent<FidgetLevel>();
        player = Trader(s, "Player", true);
        opp = Trader(s, "Opp", false);
        // The traders refer to each other, so both have to exist before either link can be set.
        player->m_opp = opp;
        opp->m_opp = player;
        level->m_player = player;
        level->m_oppPlayer = opp;
        lm = s.CreateObject("LevelManager")->AddComponent<LevelManager>();
        lm->m_lvlEntity = level;
        // The round is over: the traders no longer play.
        lm->m_isGameFinished = true;
        BuildPage(s);
    }

    // Makes a trader with its bin and button handler as children. The opponent link is left to the
    // caller, since the other trader may not exist yet.
    CharacterEntity* Trader(Scene& s, const std::string& name, bool isPlayer) {
        SceneObject* obj = s.CreateObject(name);
        auto* c = obj->AddComponent<CharacterEntity>();
        c->m_isPlayer = isPlayer;
        c->m_finishBin = s.CreateObject(name + "Bin", obj->transform())->AddComponent<FinishBin>();
        auto* buttons =
            s.CreateObject(name + "Buttons", obj->transform())->AddComponent<ButtonHandler>();
        // Buttons() looks its buttons up in this list, so a test can end a round only with one of
        // these two types.
        for (auto type : {CharacterEntity::Button::V, CharacterEntity::Button::X}) {
            auto* b =
                s.CreateObject(name + "Button", buttons->transform())->AddComponent<ButtonEntity>();
            b->m_buttonType = type;
            b->m_buttonHandler = buttons;
            buttons->m_buttons.emplace_back(b);
        }
        c->m_buttonHandler = buttons;
        return c;
    }

    /// A toy of the round: `from` put it on the desk, `to`'s bin collected it.
    FidgetObj* Toy(CharacterEntity* from, CharacterEntity* to, int id, int price,
                   bool special = false) {
        // The scene is taken from the player, so Build must have run before a toy is made.
        Scene& s = *player->gameObject()->scene();
        auto* toy = s.CreateObject("Toy" + std::to_string(id))->AddComponent<FidgetObj>();
        toy->m_index = id;
        toy->m_price = price;
        toy->m_isSpecial = special;
        // The same object goes into both traders' lists, and the bins' money is left alone.
        // Toy(player, opp, 3, 100) adds one entry to the player's sent list and one to the
        // opponent's collected list, while m_moneyNumber changes only through BinMoney.
        from->m_sentOutObjs.emplace_back(toy);
        to->m_collectObjs.emplace_back(toy);
        return toy;
    }
    // A repeated id makes a separate toy each time, so {3, 3} sends two toys of kind 3, both at
    // the same price.
    void Gives(std::initializer_list<int> ids, int price = 100) {
        for (int id : ids) Toy(player, opp, id, price);
    }
    void Gets(std::initializer_list<int> ids, int price = 100) {
        for (int id : ids) Toy(opp, player, id, price);
    }
    /// Both traders' final buttons; X on either cancels the trade.
    void Buttons(CharacterEntity::Button mine, CharacterEntity::Button theirs) {
        // Sets the current button without pressing it, so whatever a real press would set off does
        // not run.
        player->m_buttonHandler->m_currButton = player->m_buttonHandler->GetButton(mine);
        opp->m_buttonHandler->m_currButton = opp->m_buttonHandler->GetButton(theirs);
    }
    /// The bins' counted money.
    void BinMoney(int mine, int theirs) {
        player->m_finishBin->m_moneyNumber = mine;
        opp->m_finishBin->m_moneyNumber = theirs;
    }

    // Makes a list whose rows come from a template. The caption, total, bar label and row holder
    // are separate children, so the rows can be counted under the holder alone.
    UIRankList* List(Scene& s, Transform* parent, const std::string& name) {
        SceneObject* obj = s.CreateObject<RectTransform>(name, parent);
        auto* list = obj->AddComponent<UIRankList>();
        list->m_holder = s.CreateObject<RectTransform>("Rows", obj->transform())->transform();
        list->m_totalText =
            s.CreateObject<RectTransform>("Caption", obj->transform())->AddComponent<Text>();
        list->m_moneyCounter =
            s.CreateObject<RectTransform>("Total", obj->transform())->AddComponent<MCounter>();
        list->m_barLabel =
            s.CreateObject<RectTransform>("BarLabel", obj->transform())->AddComponent<Text>();
        // The template's callback runs after this function has returned, so it keeps its own
        // pointer to the scene. The scene has to outlive the template.
        Scene* home = &s;
        list->m_rankPrefab = ObjectTemplate("Row", [home](Transform* p) {
            // The batch stays open until the callback returns, by which time the row's children
            // are made and its fields are set.
            CreationBatch batch(home->engine());
            SceneObject* row = home->CreateObject<RectTransform>("Row", p);
            // The row is handed over inactive, so whoever takes it from the template has to
            // activate it before it shows.
            row->SetActive(false);
            auto* node = row->AddComponent<UIStaticsNode>();
            node->m_qtyText =
                home->CreateObject<RectTransform>("Qty", row->transform())->AddComponent<Text>();
            node->m_moneyCounter = home->CreateObject<RectTransform>("Money", row->transform())
                                       ->AddComponent<MCounter>();
            node->m_movHelper = home->CreateObject<RectTransform>("Body", row->transform())
                                    ->AddComponent<ZevMovOnEnable>();
            // Rows start with an offset to the left. The opponent's rows are expected to end up
            // with a positive x, so the sign has to change for that list after the row is made.
            node->m_movHelper->m_offsetOut = Vector3(-600.0f, 0.0f, 0.0f);
            node->m_newIdicator = home->CreateObject<RectTransform>("New", row->transform());
            node->m_freeIndicator = home->CreateObject<RectTransform>("Free", row->transform());
            return row;
        });
        return list;
    }
    // Makes one of the page's outcome holders. The overload without arguments further down reports
    // which of them is active.
    SceneObject* Holder(Scene& s, Transform* parent, const std::string& name) {
        SceneObject* h = s.CreateObject<RectTransform>(name, parent);
        return h;
    }

    void BuildPage(Scene& s) {
        CreationBatch batch(this->engine());
        SceneObject* obj = s.CreateObject<RectTransform>("UIResult2");
        obj->AddComponent<CanvasGroup>();
        Transform* t = obj->transform();
        auto* verdict =
            s.CreateObject<RectTransform>("Verdict", t)->AddComponent<TradeResultImageText>();
        // Verdict() returns the names of these four objects, so renaming one changes the strings
        // that the tests compare with.
        verdict->m_tradeGood = s.CreateObject<RectTransform>("Good", verdict->transform());
        verdict->m_tradeBad = s.CreateObject<RectTransform>("Bad", verdict->transform());
        verdict->m_tradeCanceled = s.CreateObject<RectTransform>("Canceled", verdict->transform());
        verdict->m_tradeFair = s.CreateObject<RectTransform>("Fair", verdict->transform());
        UIRankList* mine = List(s, t, "PlayerList");
        UIRankList* theirs = List(s, t, "OppList");
        // These three names are what Holder() returns, and the tests compare with them as well.
        SceneObject* win = Holder(s, t, "Win");
        SceneObject* lose = Holder(s, t, "Lose");
        SceneObject* canceled = Holder(s, t, "Canceled");
        // The buttons sit under the holder of the outcome they belong to, so showing one holder
        // also decides which buttons are on screen. The win holder has two: one for the double
        // reward and one for leaving without it.
        double_ = AddButton(s, win->transform(), "DoubleButton");
        cancel = AddButton(s, lose->transform(), "CancelButton");
        next = AddButton(s, canceled->transform(), "NextButton");
        noThanks = AddButton(s, win->transform(), "NoThanksButton");
        page = obj->AddComponent<UIResult2>();
        page->m_tradeResultImage = verdict;
        page->m_playerList = mine;
        page->m_oppList = theirs;
        bars = obj->AddComponent<TradeValueBars>();
        // The bars read the lists' own counters, so they follow the totals while those are still
        // counting.
        bars->m_getTotal = mine->m_moneyCounter;
        bars->m_giveTotal = theirs->m_moneyCounter;
        Image* fills[2] = {};
        // Index 0 is the get side and index 1 the give side. A fill is measured against its track,
        // so a length of 0.2 on a track 500 wide makes a fill 100 wide.
        for (int i = 0; i < 2; ++i) {
            SceneObject* track = s.CreateObject<RectTransform>(i ? "GiveBar" : "GetBar", t);
            static_cast<RectTransform*>(track->transform())->SetSizeDelta(Vector2(500.0f, 50.0f));
            fills[i] =
                s.CreateObject<RectTransform>("Fill", track->transform())->AddComponent<Image>();
        }
        bars->m_getFill = fills[0];
        bars->m_giveFill = fills[1];
        page->m_winHolder = win;
        page->m_loseHolder = lose;
        page->m_canceledHolder = canceled;
        page->m_doubleButtonBehavior = double_->gameObject()->AddComponent<BuyButtonBehavior>();
        page->m_cancelButtonBehavior = cancel->gameObject()->AddComponent<BuyButtonBehavior>();
        // Both wobbles start switched off, so a test can take enabled() as a sign that a click was
        // refused.
        page->m_doubleButtonBehavior->SetEnabled(false);
        page->m_cancelButtonBehavior->SetEnabled(false);
    }
    Button* AddButton(Scene& s, Transform* parent, const std::string& name) {
        SceneObject* b = s.CreateObject<RectTransform>(name, parent);
        b->AddComponent<Image>();
        return b->AddComponent<Button>();
    }

    /// Opens the page as the screen stack would.
    void Open() {
        page->Enable(true);
        // One frame is enough for the page to set itself up but not for the totals to finish
        // counting. Tests that check final money step further, for example 50 frames.
        this->StepFrames(1);
    }
    /// Clicks a page button by name.
    void Click(Button* b) { page->OnButtonClicked(*b); }
    /// Which holder shows ("Win", "Lose", "Canceled"; "" for none, "many" for more than one).
    std::string Holder() const {
        // Counts the active holders and keeps the last name seen. With Win and Lose both active, n
        // is 2 and the result is "many", so a page that failed to hide one cannot pass for a
        // correct one.
        std::string shown;
        int n = 0;
        for (SceneObject* h :
             {page->m_winHolder.get(), page->m_loseHolder.get(), page->m_canceledHolder.get()})
            if (h->activeSelf()) {
                shown = h->name();
                ++n;
            }
        return n > 1 ? "many" : shown;
    }
    std::string Verdict() const {
        const TradeResultImageText* v = page->m_tradeResultImage;
        // Returns the first active picture in this order. Unlike Holder(), it does not notice when
        // two are active at once.
        for (SceneObject* o : {v->m_tradeGood.get(), v->m_tradeBad.get(), v->m_tradeCanceled.get(),
                               v->m_tradeFair.get()})
            if (o->activeSelf()) return o->name();
        return "";
    }

    // These pointers own nothing. They go stale when the scene is torn down and are good again
    // once Build has run, so a test that waits for an object to disappear holds a Ref to it
    // instead.
    FidgetLevel* level = nullptr;
    LevelManager* lm = nullptr;
    CharacterEntity* player = nullptr;
    CharacterEntity* opp = nullptr;
    UIResult2* page = nullptr;
    TradeValueBars* bars = nullptr;
    Button *double_ = nullptr, *cancel = nullptr, *next = nullptr, *noThanks = nullptr;
};
