/*
 * Tests the player's toy collection: its stored form, its bookkeeping, and trades that are
 * finished, undone, broken off or cut short by the end of the process. SaveData keeps one record
 * in memory, reached through I(), and AddObj, RemoveObj and the trade calls save it encrypted
 * under one preference key. Many checks therefore look at both the memory and the decrypted store.
 * The catalogue supplies prices and counts of locked toys, and unlocking the last toy of a rarity
 * sends an analytics event, which the failing analytics class uses to stop a trade in the middle.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/CatalogueBuilder.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PrefStore.h"
#include "game/services/ZevSaver.h"
#include "game/trading/CharacterEntitySaveData.h"
#include "game/trading/DPResourcesManager.h"
#include "support/EngineHarness.h"
#include "support/FakeAnalytics.h"

namespace {

using SaveData = CharacterEntitySaveData;
using Obj = SaveData::Obj;
const std::string KEY = "zev_savedataZEV_VONTA_PLAYER";

// The stored collection's plain text ("" when it cannot be read).
std::string StoredJson(Engine& e) {
    // Reads the preferences and not the record in memory, so a change that was never saved shows
    // up as a difference.
    std::string plain;
    if (!ZevSaver::TryDecrypt(e.prefs().GetString(KEY), ZevSaver::PASSWORD(), plain)) return "";
    return plain;
}

CatalogueBuilder::Entry Toy(int id, int price) {
    CatalogueBuilder::Entry e;
    e.id = id;
    e.name = "Toy" + std::to_string(id);
    e.price = price;
    e.shape.kind = ToyKind::Cube;
    e.shape.colours = {{"body", Color::White()}};
    return e;
}

// Ids 1..4 Cheap, 10 and 11 Rare; the catalogue the game manager would initialise.
DPResourcesManager* GameCatalogue(Scene& scene) {
    DPResourcesManager* cat = CatalogueBuilder::Build(
        scene, {Toy(1, 10), Toy(2, 20), Toy(3, 30), Toy(4, 40), Toy(10, 1500), Toy(11, 1600)});
    // Counts the locked toys against the collection as it is now. The tests call this before
    // adding toys, so that later unlocks bring the counts down; an empty collection starts at four
    // Cheap and two Rare.
    cat->Initialized();
    return cat;
}

// Analytics whose design events fail: a trade step that cannot finish.
class FailingAnalytics final : public Analytics {
public:
    void Initialize() override {}
    bool IsInitialized() const override { return true; }
    bool IsRemoteConfigsReady() const override { return false; }
    std::string GetRemoteConfigsValueAsString(const std::string&,
                                              const std::string& def) const override {
        return def;
    }
    void AddProgressionEvent(ProgressionStatus, const std::string&) override {}
    void AddDesignEvent(const std::string&) override {
        // _exit runs no destructors and no exit handlers, so an open transaction gets no chance to
        // roll back in an orderly way. What survives is only what the store had already committed.
        if (killProcess) _exit(0);  // as if the game were killed right here
        throw std::runtime_error("analytics failed");
    }
    bool killProcess = false;
};

class TradingCollection : public EngineHarness {
protected:
    void SetUp() override {
        EngineHarness::SetUp();
        auto fake = std::make_unique<FakeAnalytics>();
        // The plain pointer is taken before the move, because Analytics::Set receives the
        // ownership and fake is empty afterwards. It lets a test read the events that were
        // recorded.
        analytics = fake.get();
        Analytics::Set(std::move(fake));
    }
    void TearDown() override {
        // Takes this test's analytics out before the engine goes down, so that the next test does
        // not inherit them.
        Analytics::Set(nullptr);
        EngineHarness::TearDown();
    }
    FakeAnalytics* analytics = nullptr;
};

TEST_F(TradingCollection, FreshRecordIsWrittenOnFirstUseInTheStoredForm) {
    // Nothing is stored until the record is first asked for. The I() call below creates the empty
    // record and writes it at once.
    EXPECT_FALSE(engine().prefs().HasKey(KEY));
    EXPECT_TRUE(SaveData::I().IsEmpty());
    EXPECT_TRUE(Logged("First load game m_data!"));
    EXPECT_EQ(StoredJson(engine()), R"({"_objs":[],"_unlockedList":[],"_coins":0})");

    SaveData::AddObj(3, 2);
    EXPECT_EQ(StoredJson(engine()),
              R"({"_objs":[{"id":3,"qty":2,"isNew":true}],"_unlockedList":[3],"_coins":0})");
    SaveData::I().ResetNew();
    EXPECT_EQ(StoredJson(engine()),
              R"({"_objs":[{"id":3,"qty":2,"isNew":false}],"_unlockedList":[3],"_coins":0})");

    // A new process reads the same collection back.
    Restart({});
    // The record is put in the store before the first I() after the restart, since that call is
    // the one that loads it. Toy 5 is listed as unlocked but not owned, the state a toy has after
    // it was traded away.
    engine().prefs().SetString(
        KEY,
        ZevSaver::Encrypt(
            R"({"_objs":[{"id":3,"qty":2,"isNew":false},{"id":8,"qty":1,"isNew":true}],"_unlockedList":[3,8,5],"_coins":0})",
            ZevSaver::PASSWORD()));
    SaveData& d = SaveData::I();
    // A record that was just loaded matches the store, so it has nothing to save.
    EXPECT_FALSE(d._isDirty);
    ASSERT_EQ(d._objs.size(), 2u);
    EXPECT_EQ(d._objs[1].id, 8);
    EXPECT_TRUE(d._objs[1].isNew);
    EXPECT_EQ(d._unlockedList, (std::vector<int>{3, 8, 5}));
    EXPECT_TRUE(SaveData::IsUnlocked(5));
    EXPECT_FALSE(SaveData::IsNew(5));
    EXPECT_TRUE(SaveData::IsNew(8));
}

TEST_F(TradingCollection, Bookkeeping) {
    EXPECT_TRUE(SaveData::AddObj(1, 1));  // first ownership: new
    EXPECT_TRUE(SaveData::AddObj(1, 2));  // still new until the next round begins
    EXPECT_EQ(SaveData::I().GetObj(1, false)->qty, 3);
    SaveData::I().ResetNew();
    EXPECT_FALSE(SaveData::AddObj(1, 1));
    // One, two and one more make four, so this takes the last copy.
    SaveData::RemoveObj(1, 4);  // all gone: the entry leaves, the id stays unlocked
    EXPECT_EQ(SaveData::I().GetObj(1, false), nullptr);
    EXPECT_TRUE(SaveData::IsUnlocked(1));
    EXPECT_FALSE(SaveData::AddObj(1, 1));  // owned before: back without the new mark
    EXPECT_EQ(SaveData::I()._unlockedList, (std::vector<int>{1}));

    // Removing a toy the collection does not hold changes nothing but still saves.
    const std::string before = StoredJson(engine());
    // The dirty flag is raised by hand so that finding it cleared proves that a save ran, even
    // though the stored text stays the same.
    ZevSaver::SetDirty(true);
    SaveData::RemoveObj(9, 1);
    EXPECT_FALSE(ZevSaver::IsDirty());
    EXPECT_EQ(StoredJson(engine()), before);

    // GetObj with orCreate: an empty entry, new only for a toy never owned.
    SaveData& d = SaveData::I();
    // This creates the entry in memory and marks the record dirty. The quantity is left at 0 for
    // the caller to fill in.
    Obj* made = d.GetObj(7, true);
    EXPECT_EQ(made->qty, 0);
    EXPECT_TRUE(made->isNew);
    EXPECT_TRUE(d._isDirty);
    // Toy 1 counts for one and the empty entry for toy 7 adds nothing.
    EXPECT_EQ(SaveData::GetNumberOfObjs(d._objs), 1);

    // A copy keeps the id but not the new mark, although the entry it comes from is still new.
    const Obj copy = Obj::CopyOf(*d.GetObj(7, false));
    EXPECT_EQ(copy.id, 7);
    EXPECT_FALSE(copy.isNew);
}

TEST_F(TradingCollection, ValueByCatalogueAndUnlockedAllEventOnce) {
    Scene* scene = LoadScene("S", [](Scene&) {});
    DPResourcesManager* cat = GameCatalogue(*scene);
    SaveData::AddObj(10, 2);
    SaveData::AddObj(2, 1);
    SaveData::AddObj(99, 1);  // not in the catalogue: worth 0
    // Two of toy 10 at 1500 and one of toy 2 at 20 make 3020. Without a catalogue there are no
    // prices, so the total is 0.
    EXPECT_EQ(SaveData::I().GetTotalCash(cat), 3020);
    EXPECT_EQ(SaveData::I().GetTotalCash(nullptr), 0);
    EXPECT_TRUE(analytics->designs.empty());

    SaveData::AddObj(11, 1);  // the last locked Rare toy
    EXPECT_EQ(analytics->designs, std::vector<std::string>{"unlocked_all_Rare"});
    // Removing the toy leaves it unlocked, so getting it back is not an unlock and must not send
    // the event a second time.
    SaveData::RemoveObj(11, 1);
    SaveData::AddObj(11, 1);  // owned again: nothing more
    SaveData::AddObj(10, 1);
    EXPECT_EQ(analytics->designs.size(), 1u);
}

TEST_F(TradingCollection, TradeOperationsMoveToysBothWays) {
    Scene* scene = LoadScene("S", [](Scene&) {});
    DPResourcesManager* cat = GameCatalogue(*scene);
    for (int id : {1, 2, 3}) SaveData::AddObj(id, 1);
    SaveData::AddObj(2, 1);
    // Clears the marks left by the setup, so that a new mark seen after the trade can only come
    // from the trade.
    SaveData::I().ResetNew();
    const int valueBefore = SaveData::I().GetTotalCash(cat);

    // The player gave 1 and 2, received 4 (never owned) and 3 (owned).
    SaveData::CollectFidgets({1, 2}, {4, 3}, cat);
    SaveData& d = SaveData::I();
    EXPECT_EQ(d.GetObj(1, false), nullptr);
    EXPECT_EQ(d.GetObj(2, false)->qty, 1);
    EXPECT_EQ(d.GetObj(3, false)->qty, 2);
    EXPECT_TRUE(SaveData::IsNew(4));
    EXPECT_TRUE(cat->GetObjByIndex(4)->m_isNew);
    EXPECT_FALSE(cat->GetObjByIndex(3)->m_isNew);
    // The collection was worth 10 + 2 * 20 + 30 = 80; after the trade it is 80 - 10 - 20 + 40 + 30
    // = 120.
    EXPECT_EQ(d.GetTotalCash(cat), valueBefore - 10 - 20 + 40 + 30);

    // Adds one more of each toy received: toy 4 goes from 1 to 2 and toy 3 from 2 to 3.
    SaveData::CollectDoubleFidgets({4, 3});
    EXPECT_EQ(d.GetObj(4, false)->qty, 2);
    EXPECT_EQ(d.GetObj(3, false)->qty, 3);

    Restart({});  // a fresh store: check the undo on its own
    for (int id : {1, 2}) SaveData::AddObj(id, 1);
    SaveData::CollectFidgets({1}, {3}, nullptr);
    // Called without the list of ids the trade unlocked, so toy 3 leaves the collection but stays
    // in the unlocked list. The next test passes that list.
    SaveData::RevertFidgets({1}, {3});
    SaveData& r = SaveData::I();
    EXPECT_EQ(r.GetObj(1, false)->qty, 1);
    EXPECT_EQ(r.GetObj(3, false), nullptr);
    EXPECT_EQ(r._unlockedList, (std::vector<int>{1, 2, 3}));
    // Toy 1 left and came back, so it now stands after toy 2. It had been unlocked before, so it
    // returns without the new mark, while toy 2 was not touched and keeps its own.
    EXPECT_EQ(
        StoredJson(engine()),
        R"({"_objs":[{"id":2,"qty":1,"isNew":true},{"id":1,"qty":1,"isNew":false}],"_unlockedList":[1,2,3],"_coins":0})");
}

TEST_F(TradingCollection, UndoingATradeLocksAgainTheToysItUnlocked) {
    const struct {
        const char* what;
        std::vector<int> owned, given, received;
        std::vector<int> unlocked;  // what the trade reports it unlocked
    } cases[] = {
        {"a toy never owned", {1, 2}, {1}, {4}, {4}},
        {"a rare toy never owned, twice", {1, 2}, {1}, {10, 10}, {10}},
        {"a toy owned before", {1, 3}, {1}, {3}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs an empty collection and fresh counts. The catalogue is set up before the
        // toys are added, so that its counts follow them.
        Restart({});
        DPResourcesManager* cat = GameCatalogue(*LoadScene("S", [](Scene&) {}));
        for (int id : c.owned) SaveData::AddObj(id, 1);
        const auto lockedBefore = DPResourcesManager::RarityLockedCount();
        const std::vector<int> unlockedBefore = SaveData::I()._unlockedList;
        // The trade returns each id it unlocked once, so two of toy 10 give a single 10, and a toy
        // owned before gives nothing. The undo needs exactly this list to know which toys to lock
        // again.
        const std::vector<int> unlocked = SaveData::CollectFidgets(c.given, c.received, cat);
        EXPECT_EQ(unlocked, c.unlocked);
        SaveData::RevertFidgets(c.given, c.received, unlocked);
        EXPECT_EQ(SaveData::I()._unlockedList, unlockedBefore);
        EXPECT_EQ(DPResourcesManager::RarityLockedCount(), lockedBefore) << "shop and spin agree";
        for (int id : c.unlocked) EXPECT_FALSE(cat->GetObjByIndex(id)->m_isNew);
        EXPECT_NE(StoredJson(engine()).find("\"_unlockedList\":["), std::string::npos);
        // Load reads the record from the store again, so this checks what was saved, where the
        // check on I() above covers only the memory.
        EXPECT_EQ(SaveData::Load()._unlockedList, unlockedBefore) << "and so does the store";
    }
}

TEST_F(TradingCollection, TradeThatFailsHalfwayLeavesStoreAndMemoryAsBefore) {
    Scene* scene = LoadScene("S", [](Scene&) {});
    DPResourcesManager* cat = GameCatalogue(*scene);
    // Leaves 11 as the only locked Rare toy, so receiving it sends the event that throws. Toy 3
    // comes before it and goes through, as toy 4 is still locked and Cheap is not finished.
    for (int id : {1, 2, 10}) SaveData::AddObj(id, 1);
    const std::string stored = StoredJson(engine());
    const auto locked = DPResourcesManager::RarityLockedCount();

    auto failing = std::make_unique<FailingAnalytics>();
    Analytics::Set(std::move(failing));
    // Both removals are saved before the addition of 11 (the last locked Rare) fails.
    EXPECT_THROW(SaveData::CollectFidgets({1, 2}, {3, 11}, cat), std::runtime_error);
    EXPECT_EQ(StoredJson(engine()), stored);
    // The record in memory has to be rolled back along with the store; otherwise the next save
    // would write the half-done trade after all.
    EXPECT_EQ(SaveData::I().ToJson().dump(), stored);
    EXPECT_EQ(DPResourcesManager::RarityLockedCount(), locked);

    // Inside a caller's transaction that is then abandoned, nothing of the trade lands either.
    Analytics::Set(nullptr);
    {
        // The transaction is never committed, so leaving this block abandons it, together with the
        // trade that finished inside it.
        PrefStore::Transaction outer(engine().prefs());
        SaveData::CollectFidgets({1}, {3}, cat);
    }
    EXPECT_EQ(StoredJson(engine()), stored);
}

class TradingCollectionDeath : public TradingCollection {};

TEST_F(TradingCollectionDeath, ProcessKilledMidTradeKeepsTheCollectionBefore) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("collection-kill-" + std::to_string(::getpid()));
    // The process id in the path keeps runs at the same time apart, and clearing the directory
    // removes what an earlier run with the same id may have left.
    std::filesystem::remove_all(dir);
    EngineOptions options;
    // The preferences have to be in a file here, because the child process writes them and this
    // process reads them afterwards.
    options.prefsPath = (dir / "prefs.sqlite").string();

    // The block runs in a child process, so its end does not stop the test. Exit code 0 can only
    // come from the analytics call in the middle of the trade; a trade that ran to its end would
    // give 3.
    EXPECT_EXIT(
        {
            Restart(options);
            Scene* scene = LoadScene("S", [](Scene&) {});
            DPResourcesManager* cat = GameCatalogue(*scene);
            for (int id : {1, 2, 10}) SaveData::AddObj(id, 1);
            auto killing = std::make_unique<FailingAnalytics>();
            killing->killProcess = true;
            Analytics::Set(std::move(killing));
            SaveData::CollectFidgets({1, 2}, {3, 11}, cat);  // killed while adding 11
            std::exit(3);                                    // never reached
        },
        ::testing::ExitedWithCode(0), "");

    // Opens the file the child left behind. The three toys were saved before the trade began, so
    // they must be there, while the removals of 1 and 2 and the addition of 3 must not.
    Restart(options);
    SaveData& d = SaveData::I();
    ASSERT_EQ(d._objs.size(), 3u);
    EXPECT_EQ(d.GetObj(1, false)->qty, 1);
    EXPECT_EQ(d.GetObj(2, false)->qty, 1);
    EXPECT_EQ(d.GetObj(3, false), nullptr);
    // Moves the engine off the database file before its directory is deleted.
    Restart({});
    std::filesystem::remove_all(dir);
}

TEST(TradingCollectionJson, RefusesOnlyWhatIsNoRecordAndCountsEachBadValue) {
    using json = nlohmann::ordered_json;
    // A record is refused only when its outer shape is wrong, such as a list at the top or _objs
    // that is no list. A missing quantity or list is not counted, but an entry without an id is.
    const struct {
        const char* what;
        const char* text;
        bool ok;
        int unreadable;  // values the read could not take as stored
    } cases[] = {
        {"a sound record",
         R"({"_objs":[{"id":3,"qty":2,"isNew":false}],"_unlockedList":[3],"_coins":0})", true, 0},
        {"an empty object", R"({})", true, 0},
        {"missing fields", R"({"_objs":[{"id":3}],"other":1})", true, 0},
        {"a list", R"([])", false, 0},
        {"a text", R"("text")", false, 0},
        {"entries that are no list", R"({"_objs":{}})", false, 0},
        {"an entry that is a number", R"({"_objs":[3,{"id":4,"qty":1}]})", true, 1},
        {"a text id", R"({"_objs":[{"id":"3"}]})", true, 1},
        {"a fractional id", R"({"_objs":[{"id":1.5}]})", true, 1},
        {"no id", R"({"_objs":[{"isNew":1}]})", true, 1},
        {"a count of 1e300", R"({"_objs":[{"id":3,"qty":1e300}]})", true, 1},
        {"a text count", R"({"_objs":[{"id":3,"qty":"2"}]})", true, 1},
        {"an unlocked id that is no number", R"({"_unlockedList":[true,4]})", true, 1},
        {"coins of 9999999999", R"({"_coins":9999999999})", true, 1},
    };
    for (const auto& c : cases) {
        const auto d = SaveData::FromJson(json::parse(c.text));
        EXPECT_EQ(d.has_value(), c.ok) << c.what;
        // A refused text gives no record to ask, so 0 stands in for its count, as the table has
        // it.
        EXPECT_EQ(d ? d->_unreadable : 0, c.unreadable) << c.what;
    }
    // A number too large for an int is counted as unreadable and also held at the largest int, so
    // the player keeps the toy.
    EXPECT_EQ(SaveData::FromJson(json::parse(R"({"_objs":[{"id":3,"qty":1e300}]})"))->_objs[0].qty,
              INT_MAX);
    auto d = SaveData::FromJson(json::parse(R"({"_objs":[{"id":3}]})"));
    EXPECT_EQ(d->_objs[0].qty, 0);
    EXPECT_TRUE(d->_isDirty);  // a record read by hand is not the live one
}

}  // namespace
