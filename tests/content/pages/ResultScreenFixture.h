#pragma once
#include <memory>
#include <string>
#include <vector>

#include "content/trading/IngameUiFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "game/meta/UserData.h"
#include "game/pages/UIResult2.h"
#include "game/ui/UIHandler.h"
#include "support/FakeReview.h"

/// A real round in the in-game scene with the game's screen stack, played to the result page,
/// with a fake review service.
class ResultScreenFixture : public IngameUiFixture {
protected:
    void SetUp() override {
        IngameUiFixture::SetUp();
        auto f = std::make_unique<FakeReview>();
        review = f.get();
        InAppReview::Set(std::move(f));
    }

    /// Prices: id i costs 100 + 50 i; the player owns 0, 1 and 2. With `special` the catalogue
    /// also holds the special toy 20 and the trade is not the first, so the strip offers it.
    void Start(int toys = 5, bool special = false) {
        // The catalogue first: the stack's shop pages would otherwise take the game's own.
        std::vector<CatalogueBuilder::Entry> entries;
        for (int i = 0; i < toys; ++i) entries.push_back(RoundFixture::Toy(i, 100 + 50 * i));
        if (special) {
            entries.push_back(RoundFixture::Toy(kSpecialToy, 0, true));
            UserData::ClearFirstTrade();
        }
        UseCatalogue(entries);
        UseScreenStack(engine().scenes().persistent());
        Own({0, 1, 2});
        LoadUiRound();
        lm->OnGameStart();
    }
    /// Both sides take their buttons and the closing sequence runs to the result page.
    void CloseToResult(CharacterEntity::Button mine, CharacterEntity::Button theirs) {
        TakeButtons(mine, theirs);
        ASSERT_TRUE(lm->IsGameFinished());
        ASSERT_TRUE(StepUntil([] { return UIHandler::I()->IsCurrMenu<UIResult2>(); }, 60 * 30));
        StepFrames(60);  // fades, pops and slides settle
        result = UIHandler::I()->GetMenu<UIResult2>();
    }
    /// The shown graphic of that name on the result page, or null.
    Graphic* Shown(const std::string& name) const {
        for (Graphic* g : result->gameObject()->GetComponentsInChildren<Graphic>())
            if (g->gameObject()->name() == name && g->gameObject()->activeInHierarchy()) return g;
        return nullptr;
    }
    void TapShown(const std::string& name) {
        Graphic* g = Shown(name);
        ASSERT_TRUE(g) << name << " is shown";
        Tap(g->screenRect().center());
    }

    static constexpr int kSpecialToy = 20;
    FakeReview* review = nullptr;
    UIResult2* result = nullptr;
};
