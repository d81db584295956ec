#pragma once
#include <initializer_list>
#include <memory>
#include <vector>

#include "content/CatalogueBuilder.h"
#include "content/IngameScene.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Text.h"
#include "game/trading/ButtonEntity.h"
#include "game/trading/ButtonHandler.h"
#include "game/trading/CharacterEntity.h"
#include "game/trading/DPResourcesManager.h"
#include "game/trading/FidgetLevel.h"
#include "game/trading/FidgetObj.h"
#include "game/trading/FinishBin.h"
#include "game/trading/HandHandler.h"
#include "game/trading/LevelManager.h"
#include "game/trading/LiveFidget.h"
#include "game/ui/CombineEffect.h"
#include "support/EngineHarness.h"
#include "support/FakeAnalytics.h"

/// A harness with the in-game scene on real physics: a fake analytics service, a collection given
/// up front, and helpers to put toys of chosen prices on the desk.
class RoundFixture : public EngineHarness {
public:
    /// A catalogue entry.
    static CatalogueBuilder::Entry Toy(int id, int price, bool special = false) {
        CatalogueBuilder::Entry e;
        e.id = id;
        e.name = "Toy" + std::to_string(id);
        e.price = price;
        e.special = special;
        e.shape.kind = ToyKind::Ball;
        return e;
    }

protected:
    void SetUp() override {
        EngineHarness::SetUp();
        // The desk is physical: toys fall onto it, are pushed and fly into the bins.
        InstallBulletPhysics(engine());
        auto fake = std::make_unique<FakeAnalytics>();
        analytics = fake.get();
        Analytics::Set(std::move(fake));
    }

    /// Gives the player one of each toy id.
    static void Own(std::initializer_list<int> ids) {
        for (int id : ids) CharacterEntity::SaveData::AddObj(id, 1);
    }

    /// Builds a catalogue of its own before the scene takes the resource one.
    DPResourcesManager* UseCatalogue(const std::vector<CatalogueBuilder::Entry>& entries) {
        return CatalogueBuilder::Build(engine().scenes().persistent(), entries);
    }

    /// Loads the in-game scene and waits until the round is ready.
    void LoadRound() {
        LoadScene(IngameScene::NAME, IngameScene::Build);
        ASSERT_TRUE(
            StepUntil([] { return LevelManager::I() && LevelManager::I()->IsGameReady(); }, 600));
        lm = LevelManager::I();
        player = lm->m_lvlEntity->m_player;
        opp = lm->m_lvlEntity->m_oppPlayer;
    }

    /// A live toy of a catalogue id lying on a trader's side of the desk (counted as landed).
    FidgetObj* OnDesk(CharacterEntity* owner, int id) {
        DPResourcesManager* catalogue = lm->m_fidgetRSManager;
        const float y = owner->IsPlayer() ? -1.0f : 1.0f;
        FidgetObj* toy =
            LiveFidget::Create(*catalogue, *catalogue->GetObjByIndex(id), owner->m_fidgetHolder,
                               Vector3(0.0f, y, LiveFidget::DRAG_Z));
        LiveFidget* live = LiveFidget::Of(toy);
        live->m_owned = owner;
        live->m_isSendOut = true;
        owner->m_sentOutObjs.emplace_back(toy);
        return toy;
    }

    /// The same with a price of its own.
    FidgetObj* Priced(CharacterEntity* owner, int price) {
        FidgetObj* toy = OnDesk(owner, lm->m_fidgetRSManager->m_allObjs.front()->m_index);
        toy->m_price = price;
        return toy;
    }

    // Puts toys of these ids on each side of the desk.
    void Put(std::initializer_list<int> mine, std::initializer_list<int> theirs) {
        for (int id : mine) OnDesk(player, id);
        for (int id : theirs) OnDesk(opp, id);
    }
    // Both sides take their buttons; the last click is the opponent's, as when it answers.
    void TakeButtons(CharacterEntity::Button playerButton, CharacterEntity::Button oppButton) {
        player->m_buttonHandler->m_currButton = player->m_buttonHandler->GetButton(playerButton);
        opp->m_buttonHandler->OnButtonClicked(opp->m_buttonHandler->GetButton(oppButton));
    }

    FakeAnalytics* analytics = nullptr;
    LevelManager* lm = nullptr;
    CharacterEntity* player = nullptr;
    CharacterEntity* opp = nullptr;
};
