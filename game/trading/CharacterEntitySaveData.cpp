#include "game/trading/CharacterEntitySaveData.h"

#include <algorithm>
#include <array>
#include <climits>
#include <functional>
#include <map>
#include <set>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PrefStore.h"
#include "game/meta/UserData.h"
#include "game/services/ZevSaver.h"
#include "game/trading/DPResourcesManager.h"
#include "game/trading/GameLoader.h"
#include "sdk/analytics/Analytics.h"

using json = nlohmann::ordered_json;
using Obj = CharacterEntitySaveData::Obj;

namespace {

// The live record belongs to the engine: each one reads it again from its own store.
struct LiveRecord {
    // Empty until I() or MatchCatalogue loads it, which is how both tell that nothing has been
    // read yet.
    std::optional<CharacterEntitySaveData> record;
};
std::optional<CharacterEntitySaveData>& Live() {
    return Engine::Get().Service<LiveRecord>().record;
}

// A stored integer, saturated to the int range: an impossible count is the repair's to fix,
// and a count of 2^64-1 must not read as -1.
int Saturated(const json& v) {
    // The unsigned case comes first because reading a huge unsigned value as int64_t would wrap it
    // negative before the clamp could see it.
    if (v.is_number_unsigned()) return v.get<uint64_t>() > INT_MAX ? INT_MAX : v.get<int>();
    return static_cast<int>(std::clamp<int64_t>(v.get<int64_t>(), INT_MIN, INT_MAX));
}

// A stored count: a whole number saturated to int, or any other number (1e300, 2.5) rounded
// toward zero and saturated; nothing for what is no number.
std::optional<int> ReadCount(const json& v) {
    if (v.is_number_integer()) return Saturated(v);
    if (!v.is_number_float()) return std::nullopt;
    const double d = v.get<double>();
    if (d >= INT_MAX) return INT_MAX;
    if (d <= INT_MIN) return INT_MIN;
    return static_cast<int>(d);
}

// Repairs a record read from the store; when anything changed, the stored text is kept
// aside first, one warning says what changed and the record is marked to be written.
bool RepairStored(CharacterEntitySaveData& d, const DPResourcesManager* catalogue) {
    const std::string what = CharacterEntitySaveData::Repair(d, catalogue);
    if (what.empty()) return false;
    // The old text has to be set aside before the dirty flag leads to a save, which would
    // overwrite it under the same tag.
    const std::string backup = ZevSaver::KeepAside(CharacterEntitySaveData::TAG, "repaired");
    Debug::LogWarning(fmt::format(
        "the toy collection held impossible values and was repaired ({}); the stored record "
        "was kept under \"{}\"",
        what, backup));
    d._isDirty = true;
    return true;
}

// The stored record, repaired against a catalogue (none: the ids cannot be judged yet).
CharacterEntitySaveData LoadAgainst(const DPResourcesManager* catalogue) {
    std::optional<CharacterEntitySaveData> stored =
        ZevSaver::Load<CharacterEntitySaveData>(CharacterEntitySaveData::TAG);
    if (!stored) return CharacterEntitySaveData{};  // fresh, dirty: written on first use
    // FromJson returns a record with the default dirty flag set. Clearing it keeps I() from
    // writing back a record that was just read unchanged; RepairStored sets it again if it altered
    // something.
    stored->_isDirty = false;
    RepairStored(*stored, catalogue);
    return *stored;
}

}  // namespace

CharacterEntitySaveData& CharacterEntitySaveData::I() {
    // Loading comes before the dirty check, so a fresh or repaired record is stored by the same
    // call that loads it. Save clears the flag, so the next call does not write again.
    if (!Live()) Live() = Load();
    if (Live()->_isDirty) Save(*Live());
    return *Live();
}

void CharacterEntitySaveData::Save() {
    Save(*this);
}

CharacterEntitySaveData CharacterEntitySaveData::Load() {
    return LoadAgainst(DPResourcesManager::GameCatalogue());
}

std::string CharacterEntitySaveData::Repair(CharacterEntitySaveData& d,
                                            const DPResourcesManager* catalogue) {
    size_t dropped = 0, unknown = 0, clamped = 0, merged = 0, cut = 0;
    // A catalogue read from a damaged file (cut short, a bad entry) or one that lacks any of
    // the starting toys does not get to judge which ids are real: the ids it lacks stay, to be
    // played again once a whole catalogue has them.
    bool complete = catalogue != nullptr && catalogue->m_whole;
    for (int id = 0; complete && id < GameLoader::STARTING_ID_COUNT; ++id)
        complete = catalogue->GetObjByIndex(id) != nullptr;
    const auto known = [&](int id) { return !complete || catalogue->GetObjByIndex(id); };
    std::vector<Obj> objs;
    std::map<int, size_t> at;  // id -> position in objs
    for (const Obj& o : d._objs) {
        if (o.qty < 1) {
            ++dropped;
        } else if (!known(o.id)) {
            ++unknown;
        } else if (const auto it = at.find(o.id); it != at.end()) {
            Obj& first = objs[it->second];
            ++merged;
            first.qty = static_cast<int>(std::min<int64_t>(int64_t{first.qty} + o.qty, INT_MAX));
            first.isNew = first.isNew || o.isNew;
        } else if (objs.size() >= MAX_ENTRIES) {
            ++cut;
        } else {
            at.emplace(o.id, objs.size());
            objs.push_back(o);
        }
    }
    for (Obj& o : objs)
        if (o.qty > MAX_QUANTITY) {
            o.qty = MAX_QUANTITY;
            ++clamped;
        }
    std::vector<int> unlocked;
    std::set<int> seen;
    size_t repeats = 0;
    for (int id : d._unlockedList) {
        if (!known(id))
            ++unknown;
        else if (!seen.insert(id).second)
            ++repeats;
        else if (unlocked.size() >= MAX_ENTRIES)
            ++cut;
        else
            unlocked.push_back(id);
    }
    std::vector<std::string> what;
    if (d._unreadable)
        what.push_back(fmt::format("{} unreadable values repaired or dropped", d._unreadable));
    if (dropped) what.push_back(fmt::format("{} entries of no toys dropped", dropped));
    if (unknown) what.push_back(fmt::format("{} unknown toy ids dropped", unknown));
    if (merged) what.push_back(fmt::format("{} repeated entries merged", merged));
    if (clamped) what.push_back(fmt::format("{} counts cut to {}", clamped, MAX_QUANTITY));
    if (repeats) what.push_back(fmt::format("{} repeated unlocked ids dropped", repeats));
    if (cut) what.push_back(fmt::format("{} entries past the first {} dropped", cut, MAX_ENTRIES));
    if (what.empty()) return "";
    d._unreadable = 0;
    d._objs = std::move(objs);
    d._unlockedList = std::move(unlocked);
    return fmt::format("{}", fmt::join(what, ", "));
}

// Initialized calls this before the catalogue is registered as the game's, so the catalogue is
// passed in rather than looked up. A record loaded earlier without a catalogue gets its ids judged
// here; one loaded on the first line is already repaired, and the second repair finds nothing.
void CharacterEntitySaveData::MatchCatalogue(const DPResourcesManager& catalogue) {
    if (!Live()) Live() = LoadAgainst(&catalogue);  // one repair, so one warning
    CharacterEntitySaveData& d = I();
    const bool hadToys = !d.IsEmpty();
    if (!RepairStored(d, &catalogue)) return;
    d.Save();
    // hadToys was taken before the repair, so a collection that was already empty is not handed
    // toys here.
    if (hadToys && d.IsEmpty()) GameLoader::GiveStartingCollection();
}

void CharacterEntitySaveData::Save(const CharacterEntitySaveData& data) {
    if (Live()) Live()->_isDirty = false;
    ZevSaver::Save(data, TAG);
}

// GetObj creates a missing entry with quantity 0, so one path serves both first and repeated
// additions. The answer is the entry's mark, which stays true on later additions until ResetNew
// clears it.
bool CharacterEntitySaveData::AddObj(int index, int number) {
    CharacterEntitySaveData& d = I();
    Obj* entry = d.GetObj(index, true);
    const int before = entry->qty;
    entry->qty += number;
    d._isDirty = true;
    const bool isNew = entry->isNew;
    // A first toy arrives as quantity 0 with its mark set and passes; the next copy sees quantity
    // 1 and does not. A toy given away and regained is already in _unlockedList, so it is not new
    // and does not lower the locked count again.
    if (isNew && before == 0) {
        // The toy's first ownership ever: it may have been its rarity's last locked toy.
        if (DPResourcesManager* catalogue = DPResourcesManager::GameCatalogue()) {
            // Lowers the locked count of the toy's rarity and answers that rarity once none are
            // left, otherwise Invalid.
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
        // Removing more than is held also erases the entry: 2 owned minus 5 gives -3, never a
        // stored negative.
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

// The pointer leads into _objs and may dangle after another entry is added or erased, so use it at
// once. A created entry has quantity 0, which Repair would drop; the caller must add to it.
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

int64_t CharacterEntitySaveData::GetTotalCash(const DPResourcesManager* rsManager) const {
    if (!rsManager) return 0;
    int64_t total = 0;
    for (const Obj& o : _objs) {
        // An int price times an int count always fits in 64 bits; only the sum can overflow.
        const int64_t value = int64_t{rsManager->GetPrice(o.id)} * o.qty;
        // On overflow the sum can no longer be trusted, so the sign of the value just added picks
        // the limit to return.
        if (__builtin_add_overflow(total, value, &total)) return value < 0 ? INT64_MIN : INT64_MAX;
    }
    return total;
}

int CharacterEntitySaveData::GetNumberOfObjs(const std::vector<Obj>& list) {
    int64_t n = 0;
    for (const Obj& o : list) n += o.qty;
    return static_cast<int>(std::clamp<int64_t>(n, INT_MIN, INT_MAX));
}

bool CharacterEntitySaveData::AsOneChange(const std::function<void()>& steps) {
    const CharacterEntitySaveData before = I();
    const auto lockedBefore = DPResourcesManager::RarityLockedCount();
    auto restore = [&] {
        Live() = before;
        DPResourcesManager::RarityLockedCount() = lockedBefore;
        UserData::ForgetCached();
    };
    PrefStore::Transaction tx(Engine::Get().prefs());
    try {
        steps();
    } catch (...) {
        restore();
        throw;  // the transaction rolls back as it unwinds
    }
    if (tx.Commit()) return true;
    // Nothing of it was stored: play on from what is.
    restore();
    return false;
}

std::vector<int> CharacterEntitySaveData::CollectFidgets(const std::vector<int>& given,
                                                         const std::vector<int>& received,
                                                         DPResourcesManager* catalogue) {
    std::vector<int> unlocked;
    for (int id : received)
        if (!IsUnlocked(id) && std::find(unlocked.begin(), unlocked.end(), id) == unlocked.end())
            unlocked.push_back(id);
    const bool stored = AsOneChange([&] {
        for (int id : given) RemoveObj(id, 1);
        for (int id : received)
            if (AddObj(id, 1) && catalogue) catalogue->SetNew(id);
    });
    return stored ? unlocked : std::vector<int>{};
}

void CharacterEntitySaveData::CollectDoubleFidgets(const std::vector<int>& received) {
    AsOneChange([&] {
        for (int id : received) AddObj(id, 1);
    });
}

void CharacterEntitySaveData::RevertFidgets(const std::vector<int>& given,
                                            const std::vector<int>& received,
                                            const std::vector<int>& unlocked) {
    AsOneChange([&] {
        for (int id : given) AddObj(id, 1);
        for (int id : received) RemoveObj(id, 1);
        CharacterEntitySaveData& d = I();
        for (int id : unlocked) {
            if (d.GetObj(id, false)) continue;  // owned again some other way: it stays unlocked
            std::erase(d._unlockedList, id);
            if (DPResourcesManager* catalogue = DPResourcesManager::GameCatalogue())
                catalogue->OnRelockedObj(id);
        }
        d.Save();
    });
}

// _isDirty is left out because it describes the copy in memory, not the collection.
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
            const auto id = e.is_object() && e.contains("id") && e.at("id").is_number_integer()
                                ? std::optional(Saturated(e.at("id")))
                                : std::nullopt;
            if (!id) {
                ++d._unreadable;  // no toy to give it back to
                continue;
            }
            Obj o(*id);
            if (const auto qty = e.find("qty"); qty != e.end()) {
                const auto n = ReadCount(*qty);
                if (!n || !qty->is_number_integer()) ++d._unreadable;
                o.qty = n.value_or(0);  // no count: the repair drops the entry
            }
            if (const auto isNew = e.find("isNew"); isNew != e.end()) {
                if (isNew->is_boolean())
                    o.isNew = isNew->get<bool>();
                else
                    ++d._unreadable;
            }
            d._objs.push_back(o);
        }
    }
    if (const auto it = j.find("_unlockedList"); it != j.end()) {
        if (!it->is_array()) ++d._unreadable;
        for (const json& e : it->is_array() ? *it : json::array()) {
            if (e.is_number_integer())
                d._unlockedList.push_back(Saturated(e));
            else
                ++d._unreadable;
        }
    }
    // Always 0: any other value is damage, and owns nothing.
    if (const auto it = j.find("_coins"); it != j.end() && *it != 0) ++d._unreadable;
    return d;
}
