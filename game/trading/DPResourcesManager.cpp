/*
 * Answers every catalogue query by scanning the two template lists directly, with no index kept
 * beside them. The list queries build on one another: a price-sorted list by rarity is made first,
 * then filtered against the player's collection or drawn from at random. Initialized() must run
 * before the per-rarity locked counts mean anything; after that OnUnlockedObj and OnRelockedObj
 * keep them in step without recounting. The offer builders return collection entries with a
 * quantity of one, while the list queries return pointers to the templates themselves.
 */
#include "game/trading/DPResourcesManager.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/RandomSource.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace {

using Rarity = FidgetObj::Rarity;
using Obj = CharacterEntitySaveData::Obj;

// The game scene's catalogue and its locked counts, one set per engine.
struct CatalogueState {
    Ref<DPResourcesManager> gameCatalogue;
    std::array<int, 4> lockedCount{};
};
CatalogueState& Current() {
    return Engine::Get().Service<CatalogueState>();
}

void SortByPrice(std::vector<FidgetObj*>& list) {
    // Stable, so equal prices keep catalogue order and runs repeat exactly.
    std::stable_sort(list.begin(), list.end(), [](const FidgetObj* a, const FidgetObj* b) {
        return DPResourcesManager::PriceCompare(*a, *b) < 0;
    });
}

Obj OneOf(int id) {
    Obj o(id);
    o.qty = 1;
    return o;
}

// Drops random ids until at most `number` are left, then one unit of each.
std::vector<Obj> RandomFew(std::vector<int> ids, int number) {
    // Erasing keeps the survivors in their input order. The empty check ends the loop when
    // `number` is negative, where the size test alone would stay true.
    while (!ids.empty() && static_cast<int>(ids.size()) > number)
        ids.erase(ids.begin() + Random::Range(0, static_cast<int>(ids.size())));
    std::vector<Obj> out;
    out.reserve(ids.size());
    for (int id : ids) out.push_back(OneOf(id));
    return out;
}

// Shuts out Invalid and Count, so a rarity that passes can index the four locked counts.
bool IsRarity(Rarity r) {
    return r >= Rarity::Cheap && r <= Rarity::Legendary;
}

}  // namespace

// Each call overwrites the counts from the collection's present state, so the matching has to come
// before the counting.
void DPResourcesManager::Initialized() {
    // The collection may have been read before any catalogue could tell its ids apart.
    CharacterEntitySaveData::MatchCatalogue(*this);
    for (int r = 0; r < 4; ++r)
        RarityLockedCount()[static_cast<size_t>(r)] =
            GetNumberOfLockedByRarity(static_cast<Rarity>(r));
    Current().gameCatalogue = this;
}

DPResourcesManager* DPResourcesManager::GameCatalogue() {
    return Current().gameCatalogue.get();
}

std::array<int, 4>& DPResourcesManager::RarityLockedCount() {
    return Current().lockedCount;
}

// Tradeable toys are searched first, so they win if an id stands in both lists. Empty references
// are skipped.
FidgetObj* DPResourcesManager::GetObjByIndex(int index) const {
    for (const auto* list : {&m_allObjs, &m_specialObjs})
        for (const Ref<FidgetObj>& t : *list)
            if (t && t->m_index == index) return t.get();
    return nullptr;
}

int DPResourcesManager::GetPrice(int index) const {
    const FidgetObj* t = GetObjByIndex(index);
    return t ? t->GetPrice() : 0;
}

Rarity DPResourcesManager::GetRarityByIndex(int index) const {
    const FidgetObj* t = GetObjByIndex(index);
    return t ? t->GetRarity() : Rarity::Invalid;
}

std::vector<FidgetObj*> DPResourcesManager::GetListByRarity(Rarity rarity) const {
    std::vector<FidgetObj*> out;
    // Without this, a negative rarity would go on to be compared with each toy's own.
    if (static_cast<int>(rarity) < 0) return out;
    for (const Ref<FidgetObj>& t : m_allObjs)
        if (t && (rarity == Rarity::Count || t->GetRarity() == rarity)) out.push_back(t.get());
    SortByPrice(out);
    return out;
}

std::vector<FidgetObj*> DPResourcesManager::GetLockedListByRarity(Rarity rarity) const {
    // Count yields an empty list here, although GetListByRarity takes it to mean every rarity.
    if (!IsRarity(rarity)) return {};
    std::vector<FidgetObj*> out = GetListByRarity(rarity);
    std::erase_if(
        out, [](const FidgetObj* t) { return CharacterEntitySaveData::IsUnlocked(t->m_index); });
    return out;
}

std::vector<FidgetObj*> DPResourcesManager::GetUnlockList() const {
    std::vector<FidgetObj*> out = GetListByRarity(Rarity::Count);
    std::erase_if(
        out, [](const FidgetObj* t) { return !CharacterEntitySaveData::IsUnlocked(t->m_index); });
    return out;
}

int DPResourcesManager::GetNumberOfLockedByRarity(Rarity rarity) const {
    return static_cast<int>(GetLockedListByRarity(rarity).size());
}

bool DPResourcesManager::IsAllObjsUnlocked() const {
    return std::all_of(m_allObjs.begin(), m_allObjs.end(), [](const Ref<FidgetObj>& t) {
        // An empty reference counts as unlocked, so a gap cannot hold the answer at false; an
        // empty catalogue gives true.
        return !t || CharacterEntitySaveData::IsUnlocked(t->m_index);
    });
}

FidgetObj* DPResourcesManager::GetRandomSpecialFidgetPrefab() const {
    // Gathering the live templates first gives each the same chance, whatever gaps the list has.
    std::vector<FidgetObj*> live;
    for (const Ref<FidgetObj>& t : m_specialObjs)
        if (t) live.push_back(t.get());
    if (live.empty()) return nullptr;
    return live[static_cast<size_t>(Random::Range(0, static_cast<int>(live.size())))];
}

// Call it once per first ownership, since every call takes one off the count. With two left, the
// first call leaves one and returns Invalid; the second leaves zero and returns the rarity.
Rarity DPResourcesManager::OnUnlockedObj(int index) {
    const Rarity r = GetRarityByIndex(index);
    if (!IsRarity(r)) return Rarity::Invalid;
    int& left = RarityLockedCount()[static_cast<size_t>(r)];
    --left;
    return left < 1 ? r : Rarity::Invalid;
}

void DPResourcesManager::OnRelockedObj(int index) {
    const Rarity r = GetRarityByIndex(index);
    if (IsRarity(r)) ++RarityLockedCount()[static_cast<size_t>(r)];
    if (FidgetObj* t = GetObjByIndex(index)) t->ResetNew();
}

void DPResourcesManager::SetNew(int index) {
    if (FidgetObj* t = GetObjByIndex(index)) t->SetNew();
}

void DPResourcesManager::ResetNewAll() {
    for (const auto* list : {&m_allObjs, &m_specialObjs})
        for (const Ref<FidgetObj>& t : *list)
            if (t) t->ResetNew();
}

std::vector<Obj> DPResourcesManager::GetNextUnlockObjs(int number) const {
    std::vector<int> ids;
    for (const Ref<FidgetObj>& t : m_allObjs) {
        // For `number` 3 the scan stops at 13 locked ids, and RandomFew then drops ten of them.
        // Near the end of the catalogue fewer are found, down to none.
        if (static_cast<int>(ids.size()) >= number + 10) break;
        if (t && !CharacterEntitySaveData::IsUnlocked(t->m_index)) ids.push_back(t->m_index);
    }
    // Ten spare candidates make the stock vary between trades while staying near the front.
    return RandomFew(std::move(ids), number);
}

std::vector<Obj> DPResourcesManager::GetUnlockedObjs(int number) const {
    // RandomFew takes its ids by value, so its erasing works on a copy and leaves the player's
    // unlocked list intact.
    return RandomFew(CharacterEntitySaveData::I()._unlockedList, number);
}

std::vector<Obj> DPResourcesManager::GetBestUnlockedObjs(int number) const {
    std::vector<FidgetObj*> list = GetUnlockList();
    std::vector<Obj> out;
    while (static_cast<int>(out.size()) < number && !list.empty()) {
        const int count = static_cast<int>(list.size());
        // The list is sorted cheapest first, so this skips the cheap end. It is worked out again
        // for each draw: ten toys give positions 3 to 9, eight give 2 to 7. With one toy left it
        // is 0, so the range is never empty and a large `number` ends up taking them all.
        const int from = static_cast<int>(std::floor(0.35 * count));
        const int pos = Random::Range(from, count);
        out.push_back(OneOf(list[static_cast<size_t>(pos)]->m_index));
        list.erase(list.begin() + pos);
    }
    return out;
}

std::vector<Obj> DPResourcesManager::GetRandomObjsByRarity(Rarity rarity, int number) const {
    std::vector<FidgetObj*> list = GetListByRarity(rarity);
    std::vector<Obj> out;
    while (static_cast<int>(out.size()) < number && !list.empty()) {
        const int pos = Random::Range(0, static_cast<int>(list.size()));
        out.push_back(OneOf(list[static_cast<size_t>(pos)]->m_index));
        // Removing the drawn toy keeps the picks distinct and ends the loop when `number` exceeds
        // the list.
        list.erase(list.begin() + pos);
    }
    return out;
}

int DPResourcesManager::PriceCompare(const FidgetObj& obj1, const FidgetObj& obj2) {
    const int a = obj1.GetPrice(), b = obj2.GetPrice();
    return a < b ? -1 : (a > b ? 1 : 0);
}

FidgetObj* DPResourcesManager::CreateToy(const FidgetObj& tmpl, Transform* parent) const {
    // An installed factory takes over completely: its result is returned as it is, and nothing
    // below runs.
    if (m_toyFactory) return m_toyFactory(tmpl, parent);
    Engine& e = engine();
    // With a parent, the toy is created in the parent's own scene; only a parentless toy is left
    // to the engine.
    SceneObject* obj = parent ? parent->gameObject()->scene()->CreateObject(tmpl.name(), parent)
                              : e.CreateObject(tmpl.name());
    CreationBatch batch(e);
    FidgetObj* toy = obj->AddComponent<FidgetObj>();
    toy->CopyTemplateFrom(tmpl);
    return toy;
}
