// The player's collection record: deciphering any stored text, and any deciphered text through
// JSON, the record reader and its repair. A repaired record must be playable and stable.
#include <array>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "FuzzText.h"
#include "engine/core/Debug.h"
#include "game/services/ZevSaver.h"
#include "game/trading/CharacterEntitySaveData.h"

using SaveData = CharacterEntitySaveData;

namespace {

void CheckPlayable(const SaveData& d) {
    std::set<int> ids;
    for (const SaveData::Obj& o : d._objs)
        if (o.qty < 1 || o.qty > SaveData::MAX_QUANTITY || !ids.insert(o.id).second)
            __builtin_trap();
    if (d._objs.size() > SaveData::MAX_ENTRIES || d._unlockedList.size() > SaveData::MAX_ENTRIES)
        __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = FuzzText(data, size);
    const std::string password = "fuzzpassword";

    // As a stored value: almost always refused, never a crash.
    std::string plain;
    ZevSaver::TryDecrypt(text, password, plain);

    // As a plain text: it must come back through the cipher unchanged.
    const std::array<uint8_t, ZevSaver::SALT_SIZE> salt = {1, 2, 3, 4, 5, 6, 7, 8};
    if (!ZevSaver::TryDecrypt(ZevSaver::EncryptWithSalt(text, password, salt), password, plain))
        __builtin_trap();
    const bool bom = text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0;
    if (plain != (bom ? text.substr(3) : text)) __builtin_trap();

    const auto j = nlohmann::ordered_json::parse(plain, nullptr, false);
    if (j.is_discarded()) return 0;
    auto record = SaveData::FromJson(j);
    if (!record) return 0;
    SaveData::Repair(*record, nullptr);
    CheckPlayable(*record);
    // Stored and read again, the repaired record is the same and needs no more repair.
    auto again = SaveData::FromJson(nlohmann::ordered_json::parse(record->ToJson().dump()));
    if (!again || again->_objs != record->_objs || again->_unlockedList != record->_unlockedList)
        __builtin_trap();
    if (!SaveData::Repair(*again, nullptr).empty()) __builtin_trap();
    return 0;
}
