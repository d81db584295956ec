#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class DPResourcesManager;

/// The player's toy collection: entries of (toy id, quantity, new mark) and every toy id ever
/// owned. One per process (I()); kept enciphered in the preference store and written after
/// every change. CharacterEntity names it CharacterEntity::SaveData.
class CharacterEntitySaveData {
public:
    /// One entry of the collection.
    struct Obj {
        /// The toy id.
        int id = 0;
        /// How many the player owns (at least 1 while listed).
        int qty = 0;
        /// First owned and not yet seen in a round.
        bool isNew = false;

        Obj() = default;
        /// An entry (index, 0, not new).
        explicit Obj(int index) : id(index) {}
        /// An entry with the id and quantity of another and no new mark.
        static Obj CopyOf(const Obj& org) {
            Obj o(org.id);
            o.qty = org.qty;
            return o;
        }
        bool operator==(const Obj&) const = default;
    };

    /// The saver key suffix of the collection.
    static constexpr const char* TAG = "ZEV_VONTA_PLAYER";
    /// The most of one toy a collection holds; a stored count above it is damage.
    static constexpr int MAX_QUANTITY = 1'000'000;
    /// The most entries (and unlocked ids) a record keeps; far above any catalogue's size.
    static constexpr size_t MAX_ENTRIES = 1000;

    /// The entries, in insertion order.
    std::vector<Obj> _objs;
    /// Every toy id ever owned, in first-owned order; never shrinks.
    std::vector<int> _unlockedList;
    /// Always 0.
    int _coins = 0;
    /// Must be written (not stored); true for a fresh record.
    bool _isDirty = true;
    /// Values FromJson could not take as stored, each repaired or dropped with its entry (not
    /// stored); Repair reports and clears them.
    int _unreadable = 0;

    /// The live collection: loaded on first use, saved first whenever it is dirty.
    static CharacterEntitySaveData& I();
    /// Saves this record as the live one.
    void Save();
    /// The stored record, or a fresh empty (dirty) one when there is none or it is unreadable.
    /// A stored record with impossible values is repaired (see Repair) against the game's
    /// catalogue when there is one: one warning, the old text kept aside, the repair saved.
    static CharacterEntitySaveData Load();
    /// Makes a record playable: quantities 1..MAX_QUANTITY (entries of 0 or less go), entries
    /// of one id merged, at most MAX_ENTRIES entries and unlocked ids, the unlocked list
    /// without repeats and, with a whole catalogue (DPResourcesManager::m_whole) that holds the
    /// starting toys, only ids it knows. Answers what was changed as a phrase for a warning, ""
    /// when nothing was.
    static std::string Repair(CharacterEntitySaveData& d, const DPResourcesManager* catalogue);
    /// Repairs the live record against a catalogue that becomes the game's (the record may be
    /// read before any catalogue exists). When only unknown toys were held, the emptied
    /// collection gets the starting toys again, as a new player would.
    static void MatchCatalogue(const DPResourcesManager& catalogue);
    /// Clears the live record's dirty flag and stores `data` under TAG.
    static void Save(const CharacterEntitySaveData& data);

    /// Adds `number` of a toy; tells the catalogue about a first ownership; saves. Answers the
    /// entry's new mark.
    static bool AddObj(int index, int number);
    /// Removes `number` of a toy (the entry goes at 0 or below); saves in every case.
    static void RemoveObj(int index, int number);
    /// The player owns or has ever owned the toy.
    static bool IsUnlocked(int index);
    /// The toy has an entry with its new mark set.
    static bool IsNew(int index);

    /// The first entry with the id; with orCreate, a new one when there is none.
    Obj* GetObj(int index, bool orCreate);
    /// Clears every new mark and saves.
    void ResetNew();
    /// No entries.
    bool IsEmpty() const { return _objs.empty(); }
    /// The collection's dollar value by the catalogue's prices, summed in 64 bits and
    /// saturating at the largest value.
    int64_t GetTotalCash(const DPResourcesManager* rsManager) const;
    /// Sum of the quantities of a list.
    static int GetNumberOfObjs(const std::vector<Obj>& list);

    /// Runs the steps (changes to the live record and any other stored values) as one stored
    /// change: the store ends up holding all of them or none, so a process killed between two
    /// saves never loses or duplicates toys. When the change is not stored (a step throws, or
    /// the store cannot save), the live record and the catalogue's locked counts go back to
    /// what is stored. Answers whether it was stored; nested, the outermost change decides.
    static bool AsOneChange(const std::function<void()>& steps);
    /// Applies a finished trade as one stored change: each given toy removed once, each
    /// received toy added once (and marked new on the catalogue, when given, if it is new).
    /// Answers the received ids the player had never owned before.
    static std::vector<int> CollectFidgets(const std::vector<int>& given,
                                           const std::vector<int>& received,
                                           DPResourcesManager* catalogue);
    /// The double reward, as one stored change: each received toy added once more.
    static void CollectDoubleFidgets(const std::vector<int>& received);
    /// Undoes CollectFidgets as one stored change: given toys back, received ones removed, and
    /// the toys the trade unlocked (CollectFidgets' answer) locked again, on the catalogue too.
    static void RevertFidgets(const std::vector<int>& given, const std::vector<int>& received,
                              const std::vector<int>& unlocked = {});

    /// The stored fields in declaration order.
    nlohmann::ordered_json ToJson() const;
    /// A record read from its stored fields; nothing when the JSON is no object or its entry
    /// list no list. One bad value costs only itself: an entry without a usable id is
    /// dropped, a count that is a number out of range or with a fraction is saturated to int,
    /// any other bad value takes its default; each is counted in _unreadable.
    static std::optional<CharacterEntitySaveData> FromJson(const nlohmann::ordered_json& j);
};
