/*
 * Pins down the stored form of a saved record, from the cipher up to the storage component. The
 * first group of tests calls EncryptWithSalt and TryDecrypt directly, mostly with fixed salts so
 * that results repeat; the second goes through Save, Load and the engine's preference store.
 * EXAMPLE joins the two: it is the plain text behind KNOWN and also the JSON that a record built
 * in code must produce. Stored text is the Base64 of 8 salt bytes and the cipher blocks, and a
 * value that cannot be read is copied to a backup key before a fresh record replaces it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/prefs/PrefStore.h"
#include "game/services/UserStorage.h"
#include "game/services/ZevSaver.h"
#include "game/trading/CharacterEntitySaveData.h"
#include "support/EngineHarness.h"

namespace {

using SaveRecord = CharacterEntitySaveData;
// The prefix zev_savedata and then the record's tag. Tests reach the store directly under this
// key, so it must equal what Save builds from SaveRecord::TAG.
const std::string KEY = "zev_savedataZEV_VONTA_PLAYER";
// Compared as text with ToJson().dump(), so the order of the members and the lack of spaces count
// too.
const std::string EXAMPLE =
    R"({"_objs":[{"id":3,"qty":2,"isNew":false}],"_unlockedList":[3],"_coins":0})";

// EXAMPLE enciphered with salt 01..08 under "dederidavud" (made independently of this code),
// and the same text with its last byte changed.
const std::string KNOWN =
    "AQIDBAUGBwgCy+SJD4o8sgHJu3i31S4R5SudKwuWoatwjyVyepKSf9s8rUdIRfdYK4rvIOx7L8uF+mj2s7XCePJvvp1O"
    "wXuza7T9eO8OglrEOKa8DTaHig==";
// The ending ig== decodes to the byte 8a and iw== to 8b. Length and Base64 stay valid, so the
// refusal has to come from the padding check.
const std::string TAMPERED =
    "AQIDBAUGBwgCy+SJD4o8sgHJu3i31S4R5SudKwuWoatwjyVyepKSf9s8rUdIRfdYK4rvIOx7L8uF+mj2s7XCePJvvp1O"
    "wXuza7T9eO8OglrEOKa8DTaHiw==";

// Sets the password override for one scope.
struct PasswordOverride {
    explicit PasswordOverride(const char* value) { setenv("DW_SAVE_PASSWORD", value, 1); }
    // Removes the variable rather than restoring an earlier value, so overrides must not be
    // nested: the end of the inner one would clear the outer one as well.
    ~PasswordOverride() { unsetenv("DW_SAVE_PASSWORD"); }
};

class ServicesSaverCipher : public EngineHarness {};

TEST_F(ServicesSaverCipher, KnownAnswers) {
    // The key derivation's own vectors are pinned with the cipher adapter (engine/crypto).
    // A whole record: the derived key 8e15cace1f4106b3 starts with a byte of even parity, so
    // this also shows the cipher ignores parity bits.
    const std::array<uint8_t, 8> salt = {1, 2, 3, 4, 5, 6, 7, 8};
    // A given salt makes the result repeatable, so the whole text can be compared. The salt is
    // stored in front, which is why KNOWN opens with AQIDBAUGBwg, the Base64 of 01 to 08.
    EXPECT_EQ(ZevSaver::EncryptWithSalt(EXAMPLE, "dederidavud", salt), KNOWN);
    std::string plain;
    EXPECT_TRUE(ZevSaver::TryDecrypt(KNOWN, "dederidavud", plain));
    EXPECT_EQ(plain, EXAMPLE);
}

TEST_F(ServicesSaverCipher, PaddingAndLengths) {
    const std::array<uint8_t, 8> salt = {9, 9, 9, 9, 9, 9, 9, 9};
    for (const std::string text : {"", "1234567", "12345678", "123456789", "{}"}) {
        const std::string stored = ZevSaver::EncryptWithSalt(text, "pw", salt);
        // 8 bytes of salt, then whole blocks: a full block of padding after an exact fit.
        const size_t cipherBytes = (text.size() / 8 + 1) * 8;
        // Base64 writes 4 characters for each started group of 3 bytes. 1234567 fits one block: 16
        // bytes with the salt, (16 + 2) / 3 * 4 = 24 characters. 12345678 needs a second block: 24
        // bytes, 32 characters.
        EXPECT_EQ(stored.size(), (8 + cipherBytes + 2) / 3 * 4) << text;
        // Not empty at the start, so the case of the empty text shows that the output is really
        // overwritten.
        std::string plain = "x";
        EXPECT_TRUE(ZevSaver::TryDecrypt(stored, "pw", plain));
        EXPECT_EQ(plain, text);
    }
    // A byte-order mark before the text is dropped.
    std::string plain;
    EXPECT_TRUE(
        ZevSaver::TryDecrypt(ZevSaver::EncryptWithSalt("\xEF\xBB\xBF{}", "pw", salt), "pw", plain));
    EXPECT_EQ(plain, "{}");
    EXPECT_THROW(ZevSaver::Encrypt("x", ""), std::invalid_argument);
    // EXPECT_THROW does not hand over the exception, so a second call checks its message. If
    // nothing were thrown this block would pass silently; the check above covers that.
    try {
        ZevSaver::Encrypt("x", "");
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "password NULL");
    }
}

TEST_F(ServicesSaverCipher, RefusesWhatItCannotDecipher) {
    const std::string good = ZevSaver::Encrypt(EXAMPLE, "dederidavud");
    struct Case {
        const char* what;
        std::string text;
        std::string password;
    };
    // Two of the literals are cut to length: AQIDBAUGBwg= is the 8 salt bytes alone, and
    // AQIDBAUGBwgBAgM= has 3 bytes after them, not a multiple of 8. The text in good encodes 88
    // bytes and so ends in ==, which is what the substr removes. The wrong password case fixes its
    // salt to give the same outcome on each run, since a wrong key can by chance produce padding
    // that looks valid.
    const std::vector<Case> cases = {
        {"empty text", "", "dederidavud"},
        {"empty password", good, ""},
        {"not Base64", "###not base64###", "dederidavud"},
        {"missing padding", good.substr(0, good.size() - 2), "dederidavud"},
        {"salt only", "AQIDBAUGBwg=", "dederidavud"},
        {"not whole blocks", "AQIDBAUGBwgBAgM=", "dederidavud"},
        {"last byte changed", TAMPERED, "dederidavud"},
        {"wrong password",
         ZevSaver::EncryptWithSalt(EXAMPLE, "dederidavud", {1, 2, 3, 4, 5, 6, 7, 8}),
         "dederidavue"},
    };
    for (const Case& c : cases) {
        // A failed call must also clear the output, so that a caller cannot take old text for the
        // result.
        std::string plain = "left over";
        EXPECT_FALSE(ZevSaver::TryDecrypt(c.text, c.password, plain)) << c.what;
        EXPECT_EQ(plain, "") << c.what;
    }
}

class ServicesSaver : public EngineHarness {};

TEST_F(ServicesSaver, SavesUnderItsKeyWithAFreshSaltEachTime) {
    SaveRecord r;
    r._objs.push_back(SaveRecord::Obj(3));
    // With isNew and _coins left as constructed, this is the record whose JSON is EXAMPLE.
    r._objs[0].qty = 2;
    r._unlockedList = {3};
    EXPECT_TRUE(ZevSaver::IsDirty());
    ZevSaver::Save(r, SaveRecord::TAG);
    EXPECT_FALSE(ZevSaver::IsDirty());
    const std::string first = engine().prefs().GetString(KEY);
    ZevSaver::Save(r, SaveRecord::TAG);
    const std::string second = engine().prefs().GetString(KEY);
    // The same record gives different text because of the salt, so stored values have to be
    // deciphered before they are compared.
    EXPECT_NE(first, second);
    for (const std::string& stored : {first, second}) {
        std::string plain;
        ASSERT_TRUE(ZevSaver::TryDecrypt(stored, ZevSaver::PASSWORD(), plain));
        EXPECT_EQ(plain, EXAMPLE);
    }
    const auto loaded = ZevSaver::Load<SaveRecord>(SaveRecord::TAG);
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->ToJson().dump(), EXAMPLE);
    // Only the length can be compared here: 73 characters of JSON make 80 cipher bytes, 88 with
    // the salt, and 120 characters in Base64.
    EXPECT_EQ(ZevSaver::GetStringData(r).size(), first.size());

    // An empty extension is the prefix alone; an empty record is the empty object.
    ZevSaver::Save(SaveData(), "");
    std::string plain;
    ASSERT_TRUE(ZevSaver::TryDecrypt(engine().prefs().GetString("zev_savedata"),
                                     ZevSaver::PASSWORD(), plain));
    EXPECT_EQ(plain, "{}");
    // A stored {} still counts as a record and is returned, while a key with nothing stored yields
    // no value.
    EXPECT_TRUE(ZevSaver::Load<SaveData>("").has_value());
    EXPECT_FALSE(ZevSaver::Load<SaveData>("Nothing").has_value());
    EXPECT_TRUE(Logged("First load game m_data!"));
}

TEST_F(ServicesSaver, PasswordIsASetting) {
    // The password is not kept from the first call: within one process it follows the variable to
    // the override and back to the default.
    EXPECT_EQ(ZevSaver::PASSWORD(), "dederidavud");
    {
        PasswordOverride pw("another-one");
        EXPECT_EQ(ZevSaver::PASSWORD(), "another-one");
    }
    {
        PasswordOverride pw("");  // set but empty: the default
        EXPECT_EQ(ZevSaver::PASSWORD(), "dederidavud");
    }
}

// The collection's stored value is unreadable in one way or another.
struct Unreadable {
    const char* what;
    std::string stored;
    // Must appear somewhere in the log line; the rest of the line is free to change.
    const char* reason;
};

TEST_F(ServicesSaver, UnreadableRecordIsKeptAsideBeforeAFreshOneReplacesIt) {
    const std::array<uint8_t, 8> salt = {1, 2, 3, 4, 5, 6, 7, 8};
    const std::vector<Unreadable> cases = {
        {"bad Base64", "%%%", "bad Base64"},
        {"too short", "AQIDBAUGBwg=", "bad length"},
        {"changed last byte", TAMPERED, "wrong key or bad padding"},
        {"other password", ZevSaver::EncryptWithSalt(EXAMPLE, "someone-else", salt),
         "wrong key or bad padding"},
        {"not JSON", ZevSaver::EncryptWithSalt("{\"_objs\":[", "dederidavud", salt),
         "not the record's JSON"},
        {"JSON of something else", ZevSaver::EncryptWithSalt("[1,2,3]", "dederidavud", salt),
         "not the record's JSON"},
    };
    for (const Unreadable& c : cases) {
        Restart({});
        engine().prefs().SetString(KEY, c.stored);
        // The first I() is what loads the record, makes the backup and writes the fresh record, so
        // the store has to be filled before it and checked after it.
        EXPECT_TRUE(SaveRecord::I().IsEmpty()) << c.what;

        std::vector<std::string> lines;
        for (const LogLine& l : engine().log().Captured())
            if (l.text.find("cannot be read") != std::string::npos) lines.push_back(l.text);
        ASSERT_EQ(lines.size(), 1u) << c.what;
        EXPECT_NE(lines[0].find(c.reason), std::string::npos) << lines[0];
        EXPECT_EQ(lines[0].find("dederidavud"), std::string::npos);  // never the password
        // The backup key is named in the line: the record's key, then a time stamp.
        const size_t open = lines[0].find("\"" + KEY + ".unreadable-");
        ASSERT_NE(open, std::string::npos) << lines[0];
        const size_t close = lines[0].find('"', open + 1);
        const std::string backup = lines[0].substr(open + 1, close - open - 1);
        // The backup is the stored text unchanged, so a record written under another password can
        // still be deciphered with that one.
        EXPECT_EQ(engine().prefs().GetString(backup), c.stored) << c.what;
        // The fresh record has replaced the unreadable one.
        std::string plain;
        ASSERT_TRUE(
            ZevSaver::TryDecrypt(engine().prefs().GetString(KEY), ZevSaver::PASSWORD(), plain));
        EXPECT_EQ(plain, R"({"_objs":[],"_unlockedList":[],"_coins":0})");
    }

    // Two failures in the same second get two backups.
    Restart({});
    engine().prefs().SetString(KEY, "%%%");
    // Load on its own leaves the bad value under KEY, so the second call meets it again and logs a
    // second line.
    EXPECT_FALSE(ZevSaver::Load<SaveRecord>(SaveRecord::TAG).has_value());
    EXPECT_FALSE(ZevSaver::Load<SaveRecord>(SaveRecord::TAG).has_value());
    int backups = 0;
    for (const LogLine& l : engine().log().Captured())
        if (l.text.find("cannot be read") != std::string::npos) ++backups;
    EXPECT_EQ(backups, 2);
}

TEST_F(ServicesSaver, WrongPasswordLoadsNothing) {
    SaveRecord r;
    r._unlockedList = {1};
    {
        PasswordOverride pw("first");
        ZevSaver::Save(r, SaveRecord::TAG);
        EXPECT_TRUE(ZevSaver::Load<SaveRecord>(SaveRecord::TAG).has_value());
    }
    // The override ended with the block, so the default password now meets text written under
    // another one.
    EXPECT_FALSE(ZevSaver::Load<SaveRecord>(SaveRecord::TAG).has_value());
}

TEST_F(ServicesSaver, StorageComponentKeepsEmptyRecordsAndCountsRuns) {
    EngineOptions options;
    for (int run = 1; run <= 2; ++run) {
        UserStorage* storage = UserStorage::Instance();
        ASSERT_NE(storage, nullptr);
        StepFrames(1);
        EXPECT_EQ(storage->m_nRunApp, run);
        EXPECT_EQ(engine().prefs().GetInt("RunApp"), run);
        EXPECT_FALSE(SaveData::IsDirty());
        EXPECT_FALSE(LineLinksData::IsDirty());
        for (const char* key : {"zev_savedataSaveData", "zev_savedataLineLinksData"}) {
            std::string plain;
            ASSERT_TRUE(
                ZevSaver::TryDecrypt(engine().prefs().GetString(key), ZevSaver::PASSWORD(), plain));
            EXPECT_EQ(plain, "{}");
        }
        // A second run on the same store: the records load, the counter goes on.
        const std::string saved = engine().prefs().GetString("zev_savedataSaveData");
        // Both values are read before the restart and put back before Instance() is called again,
        // so the second pass expects a counter of 1 + 1 = 2.
        const int runs = engine().prefs().GetInt("RunApp");
        Restart(options);
        engine().prefs().SetString("zev_savedataSaveData", saved);
        engine().prefs().SetInt("RunApp", runs);
    }
    EXPECT_FALSE(Logged("cannot be read"));
}

}  // namespace
