#pragma once
#include <array>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/trading/CharacterEntitySaveData.h"
#include "game/trading/FidgetObj.h"

class Transform;

/// The toy catalogue: the template of every toy, and the selections the traders, the shop and
/// the unlock spin need.
///
/// Templates are inactive scene objects under the catalogue's object, each holding a
/// FidgetObj; the catalogue object lives across scene loads, so the templates' new marks last
/// for the process. There is no generic clone: a live toy is made by CreateToy(template,
/// parent), which runs the factory content installed (it builds the toy's object and model
/// and calls FidgetObj::CopyTemplateFrom), or without one makes a bare object named after the
/// template holding a FidgetObj copied from it.
class DPResourcesManager : public Component {
    DW_COMPONENT(DPResourcesManager, Component)
public:
    /// Builds a live toy from a template under a parent transform (nullptr: scene root).
    using ToyFactory = std::function<FidgetObj*(const FidgetObj& tmpl, Transform* parent)>;

    /// The tradeable toy templates, in catalogue order (the order of the next unlocks).
    std::vector<Ref<FidgetObj>> m_allObjs;
    /// The special toy templates.
    std::vector<Ref<FidgetObj>> m_specialObjs;
    /// Per rarity, the catalogue toys the player had not unlocked at Initialized(), counted
    /// down as they are unlocked (the current engine's counts; zero until then).
    static std::array<int, 4>& RarityLockedCount();
    /// How live toys are built (set by content).
    ToyFactory m_toyFactory;
    /// Read from its file without a problem. Only a whole catalogue says which stored toy ids
    /// no longer exist; a damaged one leaves the ids it lacks in the collection, unused.
    bool m_whole = true;

    /// Counts the locked toys per rarity; the game manager calls it on its creation.
    void Initialized();
    /// The catalogue most recently initialised, while it lives (the game manager's).
    static DPResourcesManager* GameCatalogue();

    /// The template with that id (tradeable or special), or nullptr.
    FidgetObj* GetObjByIndex(int index) const;
    /// The template's price; 0 for an id not in the catalogue.
    int GetPrice(int index) const;
    /// Invalid for an unknown id, Cheap for a special toy, else by price.
    FidgetObj::Rarity GetRarityByIndex(int index) const;
    /// The tradeable templates of a rarity (all for Count, none below 0), cheapest first.
    std::vector<FidgetObj*> GetListByRarity(FidgetObj::Rarity rarity) const;
    /// Those of a rarity (0 to 3) the player has not unlocked, cheapest first.
    std::vector<FidgetObj*> GetLockedListByRarity(FidgetObj::Rarity rarity) const;
    /// The tradeable templates the player has unlocked, cheapest first.
    std::vector<FidgetObj*> GetUnlockList() const;
    /// How many toys of a rarity the player has not unlocked.
    int GetNumberOfLockedByRarity(FidgetObj::Rarity rarity) const;
    /// Every tradeable toy is unlocked.
    bool IsAllObjsUnlocked() const;
    /// A uniformly chosen special template, or nullptr when there is none.
    FidgetObj* GetRandomSpecialFidgetPrefab() const;
    /// Counts a first ownership: the rarity when that was its last locked toy, else Invalid.
    FidgetObj::Rarity OnUnlockedObj(int index);
    /// Counts a first ownership undone: the toy is locked again.
    void OnRelockedObj(int index);
    /// Marks a template received in the last trade.
    void SetNew(int index);
    /// Clears that mark on every template.
    void ResetNewAll();

    /// Up to `number` toys the player has not unlocked, drawn from the next ones in order.
    std::vector<CharacterEntitySaveData::Obj> GetNextUnlockObjs(int number) const;
    /// Up to `number` toys the player has unlocked, chosen at random, in unlock order.
    std::vector<CharacterEntitySaveData::Obj> GetUnlockedObjs(int number) const;
    /// Up to `number` toys from the dearer 65% of those the player has unlocked.
    std::vector<CharacterEntitySaveData::Obj> GetBestUnlockedObjs(int number) const;
    /// Up to `number` different toys of a rarity, locked or not, chosen at random.
    std::vector<CharacterEntitySaveData::Obj> GetRandomObjsByRarity(FidgetObj::Rarity rarity,
                                                                    int number) const;

    /// Orders two templates by effective price (special toys count 0): <0, 0 or >0.
    static int PriceCompare(const FidgetObj& obj1, const FidgetObj& obj2);
    /// A live toy made from a template (see the class comment).
    FidgetObj* CreateToy(const FidgetObj& tmpl, Transform* parent) const;
};
