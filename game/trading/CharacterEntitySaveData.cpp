#include "game/trading/CharacterEntitySaveData.h"

#include <algorithm>
#include <array>
#include <climits>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/prefs/PrefStore.h"
#include "game/services/ZevSaver.h"
#include "game/trading/DPResourcesManager.h"
#include "sdk/analytics/Analytics.h"

using json = nlohmann::ordered_json;
using Obj = CharacterEntitySaveData::Obj;

namespace {

// The live record belongs to the engine: each one reads it again from its own store.
struct LiveRecord {
    std::optional<CharacterEntitySaveData> record;
};
std::optional<CharacterEntitySaveData>& Live() {
    return Engine::Get().Service<LiveRecord>().record;
}

bool ReadInt(const json& j, const char* field, int& out) {
    const auto it = j.find(field);
    if (it == j.end()) return true;  // a missing field keeps its default
    if (!it->is_number_integer()) return false;
    const auto v = it->get<int64_t>();
    if (v < INT_MIN || v > INT_MAX) return false;
    out = static_cast<int>(v);
    return true;
}

bool ReadBool(const json& j, const char* field, bool& out) {
    const auto it = j.find(field);
    if (it == j.end()) return true;
    if (!it->is_boolean()) return false;
    out = it->get<bool>();
    return true;
}

// Runs the steps of one trade so that the store holds the collection from before or from
// after all of them, never a part: a process killed between two saves would otherwise lose
// or duplicate toys. A step that throws leaves store and memory as they were.
template <class F>
void AsOneChange(F steps) {
    const CharacterEntitySaveData before = CharacterEntitySaveData::I();
    const auto lockedBefore = DPResourcesManager::RarityLockedCount();
    PrefStore::Transaction tx(Engine::Get().prefs());
    try {
        steps();
    } catch (...) {
        Live() = before;
        DPResourcesManager::RarityLockedCount() = lockedBefore;
        throw;  // the transaction rolls back as it unwinds
    }
    tx.Commit();
}

}  // namespace

CharacterEntitySaveData& CharacterEntitySaveData::I() {
    if (!Live()) Live() = Load();
    if (Live()->_isDirty) Save(*Live());
    return *Live();
}

void CharacterEntitySaveData::Save() {
    Save(*this);
}

CharacterEntitySaveData CharacterEntitySaveData::Load() {
    std::optional<CharacterEntitySaveData> stored = ZevSaver::Load<CharacterEntitySaveData>(TAG);
    if (!stored) return CharacterEntitySaveData{};  // fresh, dirty: written on first use
    stored->_isDirty = false;
    return *stored;
}

void CharacterEntitySaveData::Save(const CharacterEntitySaveData& data) {
    if (Live()) Live()->_isDirty = false;
    ZevSaver::Save(data, TAG);
}

bool CharacterEntitySaveData::AddObj(int index, int number) {
    CharacterEntitySaveData& d = I();
    Obj* entry = d.GetObj(index, true);
    const int before = entry->qty;
    entry->qty += number;
    d._isDirty = true;
    const bool isNew = entry->isNew;
    if (isNew && before == 0) {
        // The toy's first ownership ever: it may have been its rarity's last locked toy.
        if (DPResourcesManager* catalogue = DPResourcesManager::GameCatalogue()) {
            const FidgetObj::Rarity all = catalogue->OnUnlockedObj(index);
            if (all != FidgetObj::Rarity::Invalid)
                Analytics::Get().AddDesignEvent(
                    fmt::format("unlocked_all_{}", FidgetObj::RarityName(all)));
        }
    }
    d.Save();
    return isNew;
}

void CharacterEntitySaveData::RemoveObj(int index, int number) {
    CharacterEntitySaveData& d = I();
    const auto it = std::find_if(d._objs.begin(), d._objs.end(),
                                 [index](const Obj& o) { return o.id == index; });
    if (it != d._objs.end()) {
        it->qty -= number;
        if (it->qty <= 0) d._objs.erase(it);  // the id stays in _unlockedList
        d._isDirty = true;
    }
    d.Save();
}

bool CharacterEntitySaveData::IsUnlocked(int index) {
    const std::vector<int>& ids = I()._unlockedList;
    return std::find(ids.begin(), ids.end(), index) != ids.end();
}

bool CharacterEntitySaveData::IsNew(int index) {
    const Obj* o = I().GetObj(index, false);
    return o && o->isNew;
}

Obj* CharacterEntitySaveData::GetObj(int index, bool orCreate) {
    for (Obj& o : _objs)
        if (o.id == index) return &o;
    if (!orCreate) return nullptr;
    Obj& made = _objs.emplace_back(index);
    if (std::find(_unlockedList.begin(), _unlockedList.end(), index) == _unlockedList.end()) {
        _unlockedList.push_back(index);
        made.isNew = true;
    }
    _isDirty = true;
    return &made;
}

void CharacterEntitySaveData::ResetNew() {
    for (Obj& o : _objs) o.isNew = false;
    Save();
}

int CharacterEntitySaveData::GetTotalCash(const DPResourcesManager* rsManager) const {
    if (!rsManager) return 0;
    int total = 0;
    for (const Obj& o : _objs) total += rsManager->GetPrice(o.id) * o.qty;
    return total;
}

int CharacterEntitySaveData::GetNumberOfObjs(const std::vector<Obj>& list) {
    int n = 0;
    for (const Obj& o : list) n += o.qty;
    return n;
}

void CharacterEntitySaveData::CollectFidgets(const std::vector<int>& given,
                                             const std::vector<int>& received,
                                             DPResourcesManager* catalogue) {
    AsOneChange([&] {
        for (int id : given) RemoveObj(id, 1);
        for (int id : received)
            if (AddObj(id, 1) && catalogue) catalogue->SetNew(id);
    });
}

void CharacterEntitySaveData::CollectDoubleFidgets(const std::vector<int>& received) {
    AsOneChange([&] {
        for (int id : received) AddObj(id, 1);
    });
}

void CharacterEntitySaveData::RevertFidgets(const std::vector<int>& given,
                                            const std::vector<int>& received) {
    AsOneChange([&] {
        for (int id : given) AddObj(id, 1);
        for (int id : received) RemoveObj(id, 1);
    });
}

json CharacterEntitySaveData::ToJson() const {
    json objs = json::array();
    for (const Obj& o : _objs) {
        json e = json::object();
        e["id"] = o.id;
        e["qty"] = o.qty;
        e["isNew"] = o.isNew;
        objs.push_back(std::move(e));
    }
    json j = json::object();
    j["_objs"] = std::move(objs);
    j["_unlockedList"] = _unlockedList;
    j["_coins"] = _coins;
    return j;
}

std::optional<CharacterEntitySaveData> CharacterEntitySaveData::FromJson(const json& j) {
    if (!j.is_object()) return std::nullopt;
    CharacterEntitySaveData d;
    if (const auto it = j.find("_objs"); it != j.end()) {
        if (!it->is_array()) return std::nullopt;
        for (const json& e : *it) {
            if (!e.is_object()) return std::nullopt;
            Obj o;
            if (!ReadInt(e, "id", o.id) || !ReadInt(e, "qty", o.qty) ||
                !ReadBool(e, "isNew", o.isNew))
                return std::nullopt;
            d._objs.push_back(o);
        }
    }
    if (const auto it = j.find("_unlockedList"); it != j.end()) {
        if (!it->is_array()) return std::nullopt;
        for (const json& e : *it) {
            if (!e.is_number_integer()) return std::nullopt;
            const auto v = e.get<int64_t>();
            if (v < INT_MIN || v > INT_MAX) return std::nullopt;
            d._unlockedList.push_back(static_cast<int>(v));
        }
    }
    if (!ReadInt(j, "_coins", d._coins)) return std::nullopt;
    return d;
}
