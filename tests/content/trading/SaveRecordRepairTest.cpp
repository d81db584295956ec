/*
 * Puts damaged or odd save records and catalogues before the game and checks what becomes of the
 * player's collection. A test stores an encrypted record in the preferences, usually builds a
 * catalogue, and then reads the collection, the stored text and the captured log. The order
 * matters: the record is stored first, because unknown toys are judged once a catalogue is
 * initialized. A repair must leave one warning, which names the key that keeps the old text.
 * Records that are sound, or that the catalogue is not fit to judge, must stay exactly as they
 * were.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/CatalogueBuilder.h"
#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PrefStore.h"
#include "game/services/ZevSaver.h"
#include "game/trading/CharacterEntitySaveData.h"
#include "game/trading/DPResourcesManager.h"
#include "support/EngineHarness.h"

namespace {

using SaveData = CharacterEntitySaveData;
using json = nlohmann::ordered_json;
const std::string KEY = "zev_savedataZEV_VONTA_PLAYER";

class ServicesSaveRecordRepair : public EngineHarness {
protected:
    // Writes to the preferences directly instead of through SaveData, so a record can hold values
    // that the game's own types could not, such as a count of 1e300.
    void Store(const std::string& plain) {
        engine().prefs().SetString(KEY, ZevSaver::Encrypt(plain, ZevSaver::PASSWORD()));
    }
    std::string Stored(const std::string& key) {
        std::string plain;
        ZevSaver::TryDecrypt(engine().prefs().GetString(key), ZevSaver::PASSWORD(), plain);
        return plain;
    }
    // The key a warning says the old record was kept under ("" when it names none).
    static std::string BackupIn(const std::string& warning) {
        const std::string mark = "kept under \"";
        const size_t at = warning.find(mark);
        if (at == std::string::npos) return "";
        const size_t from = at + mark.size();
        // Takes the text between the mark's opening quote and the next one. If no closing quote
        // follows, substr cuts the oversized length down and the rest of the warning is returned.
        return warning.substr(from, warning.find('"', from) - from);
    }
    std::vector<const LogLine*> Warnings() {
        std::vector<const LogLine*> out;
        // Everything above Info is taken, so a test that expects no warnings also fails on errors.
        // The pointers refer to the log's own lines, so fetch them afresh after each step.
        for (const LogLine& l : engine().log().Captured())
            if (l.level != LogLevel::Info) out.push_back(&l);
        return out;
    }
    // The game's catalogue: the ids 0 to 14 at 100 dollars, and 20 as a special toy.
    DPResourcesManager* Catalogue(int price = 100) {
        std::vector<CatalogueBuilder::Entry> entries;
        // The last of the 16 rounds makes the special toy: id 20 at price 0. That leaves 15 to 19
        // as gaps, which count as unknown ids.
        for (int id = 0; id <= 15; ++id) {
            CatalogueBuilder::Entry e;
            e.id = id == 15 ? 20 : id;
            e.special = id == 15;
            e.name = "Toy" + std::to_string(e.id);
            e.price = id == 15 ? 0 : price;
            e.shape.kind = ToyKind::Cube;
            e.shape.colours = {{"body", Color::White()}};
            entries.push_back(e);
        }
        DPResourcesManager* cat = CatalogueBuilder::Build(*LoadScene("S", [](Scene&) {}), entries);
        cat->Initialized();
        return cat;
    }
};

// A record of one toy each of the ids.
std::string Entries(const std::vector<int>& ids) {
    // The ordered JSON type keeps keys in the order they are added. The tests compare whole dumped
    // strings, so these keys must stay in the order in which the game writes them.
    json objs = json::array();
    for (int id : ids) objs.push_back({{"id", id}, {"qty", 1}, {"isNew", false}});
    return json{{"_objs", objs}, {"_unlockedList", json::array()}, {"_coins", 0}}.dump();
}

// Both ends are included: Ids(0, 14) gives 15 ids.
std::vector<int> Ids(int from, int to) {
    std::vector<int> ids;
    for (int id = from; id <= to; ++id) ids.push_back(id);
    return ids;
}

struct RepairCase {
    const char* what;
    std::string stored;
    std::string repaired;   // the record's JSON after the game has read it
    const char* change;     // in the one warning
    bool catalogue = true;  // the game's catalogue is made (else the record is read before it)
};

TEST_F(ServicesSaveRecordRepair, ImpossibleValuesAreRepairedWithOneWarningAndTheOldTextKept) {
    // The tail closes the toy list and adds the rest of the record, so a row only has to spell out
    // its entries.
    const std::string tail = R"(],"_unlockedList":[3],"_coins":0})";
    const std::string sound = R"({"_objs":[{"id":3,"qty":2,"isNew":false})" + tail;
    // The 16 ids the catalogue knows. The row with 20,000 entries keeps just these, hence its
    // 19984 dropped; ids are judged before the limit of 1000 entries applies, or fewer would be
    // reported.
    std::vector<int> known = Ids(0, 14);
    known.push_back(20);
    // Repairs keep what can be kept: two entries of toy 3 with 1 each become one with 2, marked
    // new if either was. A value can be counted twice, as 1e300 is both unreadable and cut to the
    // limit. An unreadable id loses its entry, while an unreadable mark becomes false and
    // unreadable coins become 0.
    const std::vector<RepairCase> cases = {
        {"negative and zero counts",
         R"({"_objs":[{"id":1,"qty":-3,"isNew":false},{"id":2,"qty":0,"isNew":false},)"
         R"({"id":3,"qty":2,"isNew":false})" +
             tail,
         sound, "2 entries of no toys dropped"},
        {"a count of 2^64-1",
         R"({"_objs":[{"id":3,"qty":18446744073709551615,"isNew":false})" + tail,
         R"({"_objs":[{"id":3,"qty":1000000,"isNew":false})" + tail, "1 counts cut to 1000000"},
        {"a huge count", R"({"_objs":[{"id":3,"qty":2147483647,"isNew":false})" + tail,
         R"({"_objs":[{"id":3,"qty":1000000,"isNew":false})" + tail, "1 counts cut to 1000000"},
        {"one toy in two entries",
         R"({"_objs":[{"id":3,"qty":1,"isNew":false},{"id":3,"qty":1,"isNew":true})" + tail,
         R"({"_objs":[{"id":3,"qty":2,"isNew":true})" + tail, "1 repeated entries merged"},
        {"unknown toys",
         R"({"_objs":[{"id":3,"qty":2,"isNew":false},{"id":99,"qty":1,)"
         R"("isNew":false}],"_unlockedList":[3,99,-1],"_coins":0})",
         sound, "3 unknown toy ids dropped"},
        {"an unlocked id twice",
         R"({"_objs":[{"id":3,"qty":2,"isNew":false}],)"
         R"("_unlockedList":[3,3],"_coins":0})",
         sound, "1 repeated unlocked ids dropped"},
        {"a count of 1e300", R"({"_objs":[{"id":3,"qty":1e300,"isNew":false})" + tail,
         R"({"_objs":[{"id":3,"qty":1000000,"isNew":false})" + tail,
         "1 unreadable values repaired or dropped, 1 counts cut to 1000000"},
        {"coins of 2^40",
         R"({"_objs":[{"id":3,"qty":2,"isNew":false}],"_unlockedList":[3],)"
         R"("_coins":1099511627776})",
         sound, "1 unreadable values repaired or dropped"},
        {"an entry with a text id and one with a text mark",
         R"({"_objs":[{"id":"3","qty":9,"isNew":false},{"id":3,"qty":2,"isNew":"yes"})" + tail,
         sound, "2 unreadable values repaired or dropped"},
        {"an unlocked id that is no number",
         R"({"_objs":[{"id":3,"qty":2,"isNew":false}],"_unlockedList":[3,null],"_coins":0})", sound,
         "1 unreadable values repaired or dropped"},
        {"20,000 entries", Entries(Ids(0, 19999)), Entries(known), "19984 unknown toy ids dropped"},
        {"more entries than a record keeps, before any catalogue", Entries(Ids(21, 1220)),
         Entries(Ids(21, 1020)), "200 entries past the first 1000 dropped", false},
    };
    for (const RepairCase& c : cases) {
        // Each row needs a start of its own, or the single warning counted below could be mixed
        // with those of earlier rows.
        Restart({});
        Store(c.stored);
        if (c.catalogue) Catalogue();
        EXPECT_EQ(SaveData::I().ToJson().dump(), c.repaired) << c.what;
        EXPECT_EQ(Stored(KEY), c.repaired) << c.what << ": the repair is saved";
        const auto warnings = Warnings();
        ASSERT_EQ(warnings.size(), 1u) << c.what;
        EXPECT_NE(warnings[0]->text.find(c.change), std::string::npos)
            << c.what << ": " << warnings[0]->text;
        const std::string backup = BackupIn(warnings[0]->text);
        // Searching backwards from position 0 matches only at the start, so this checks the prefix
        // and leaves the ending open.
        EXPECT_EQ(backup.rfind(KEY + ".repaired-", 0), 0u) << c.what << ": " << backup;
        EXPECT_EQ(Stored(backup), c.stored) << c.what << ": the old text is kept";
    }
}

TEST_F(ServicesSaveRecordRepair, ASoundRecordIsLeftAlone) {
    const std::string sound =
        R"({"_objs":[{"id":3,"qty":2,"isNew":true},{"id":20,"qty":1,"isNew":false}],)"
        R"("_unlockedList":[3,20,4],"_coins":0})";
    Store(sound);
    Catalogue();
    EXPECT_EQ(SaveData::I().ToJson().dump(), sound);
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(ServicesSaveRecordRepair, ARecordOfOnlyUnknownToysStartsAgainWithTheStartingToys) {
    Store(R"({"_objs":[{"id":500,"qty":3,"isNew":false}],"_unlockedList":[500],"_coins":0})");
    // The game reads the collection before any catalogue exists: nothing can be judged yet.
    EXPECT_FALSE(SaveData::I().IsEmpty());
    EXPECT_TRUE(Warnings().empty());
    Catalogue();
    // Read again after the catalogue is made, since that is when toy 500 is dropped and the
    // emptied collection refilled.
    const SaveData& d = SaveData::I();
    EXPECT_EQ(SaveData::GetNumberOfObjs(d._objs), 10) << "a trade can start again";
    // Ids below 15 are the ordinary toys, so the special toy 20 is not handed out.
    for (const SaveData::Obj& o : d._objs) EXPECT_LT(o.id, 15);
    ASSERT_EQ(Warnings().size(), 1u);
    EXPECT_NE(Stored(BackupIn(Warnings()[0]->text)).find("500"), std::string::npos);
}

TEST_F(ServicesSaveRecordRepair, ABrokenCatalogueDoesNotJudgeTheCollection) {
    // A catalogue without the starting toys is a broken file, not a reason to drop toys.
    const std::string stored =
        R"({"_objs":[{"id":3,"qty":2,"isNew":false}],"_unlockedList":[3],"_coins":0})";
    Store(stored);
    CatalogueBuilder::Entry e;
    e.id = 40;
    e.name = "Lonely";
    e.price = 10;
    e.shape.kind = ToyKind::Cube;
    e.shape.colours = {{"body", Color::White()}};
    // Toy 3 is missing from this catalogue, so judging by it would empty the collection.
    CatalogueBuilder::Build(*LoadScene("S", [](Scene&) {}), {e})->Initialized();
    EXPECT_EQ(SaveData::I().ToJson().dump(), stored);
    EXPECT_TRUE(Warnings().empty());
}

// A catalogue file of the toys 0 to 30 at 100 dollars; toy 30's price line as given.
std::string CatalogueText(const std::string& toy30Price = "100") {
    std::string text = "Catalogue\n{\n";
    // Toy 30 comes last, so any cut loses it, and it is the one entry whose price can be spoiled.
    for (int id = 0; id <= 30; ++id)
        text += "    Toy " + std::to_string(id) + "\n    {\n        name \"Toy" +
                std::to_string(id) + "\"\n        price " + (id == 30 ? toy30Price : "100") +
                "\n        kind cube\n        colour body [255 255 255 255]\n    }\n";
    return text + "}\n";
}

TEST_F(ServicesSaveRecordRepair, ADamagedCatalogueKeepsTheToysItLacksUntilAWholeOneHasThem) {
    const std::string stored =
        R"({"_objs":[{"id":3,"qty":2,"isNew":false},{"id":30,"qty":5,"isNew":false}],)"
        R"("_unlockedList":[3,30],"_coins":0})";
    const std::string whole = CatalogueText();
    // All three files still hold toys 0 to 14, so the starting toys are there and only toy 30 is
    // in doubt. The first cut falls between entries, where every toy present is complete and just
    // the closing brace is missing.
    const struct {
        const char* what;
        std::string text;
        const char* problem;  // in the error the catalogue logs
    } cases[] = {
        {"cut between two toys", whole.substr(0, whole.find("    Toy 21")), "cut short"},
        {"cut inside a toy", whole.substr(0, whole.find("kind", whole.find("Toy 29"))),
         "cut short"},
        {"a bad entry", CatalogueText("many"), "Toy 30"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Restart({});
        Store(stored);
        engine().resources().RegisterText("Catalogue/Damaged", c.text);
        DPResourcesManager* damaged = CatalogueBuilder::Catalogue(engine(), "Catalogue/Damaged");
        ASSERT_FALSE(damaged->m_whole);
        damaged->Initialized();
        EXPECT_EQ(SaveData::I().ToJson().dump(), stored) << "no toy is dropped";
        EXPECT_EQ(Stored(KEY), stored);
        std::string said;
        for (const LogLine* l : Warnings()) said += l->text + "\n";
        EXPECT_NE(said.find(c.problem), std::string::npos) << said;
        // A repair would name a backup key containing this word, so its absence shows that none
        // was made.
        EXPECT_EQ(said.find("repaired"), std::string::npos) << said;

        // The next start reads a whole file again: toy 30 is played as before.
        Restart({});
        Store(stored);  // what the damaged start left stored, as checked above
        engine().resources().RegisterText("Catalogue/Whole", whole);
        DPResourcesManager* fixed = CatalogueBuilder::Catalogue(engine(), "Catalogue/Whole");
        EXPECT_TRUE(fixed->m_whole);
        fixed->Initialized();
        const SaveData::Obj* toy30 = SaveData::I().GetObj(30, false);
        ASSERT_NE(toy30, nullptr);
        EXPECT_EQ(toy30->qty, 5);
        EXPECT_TRUE(Warnings().empty());
    }
}

TEST_F(ServicesSaveRecordRepair, TheCollectionValueIsSummedInSixtyFourBitsAndSaturates) {
    DPResourcesManager* cat = Catalogue(INT_MAX);
    // A record of its own, not the saved one, so its counts can go past the limit without being
    // repaired.
    SaveData d;
    d._objs = {SaveData::Obj(1), SaveData::Obj(2)};
    d._objs[0].qty = d._objs[1].qty = SaveData::MAX_QUANTITY;
    EXPECT_EQ(d.GetTotalCash(cat), int64_t{INT_MAX} * SaveData::MAX_QUANTITY * 2);
    d._objs = {SaveData::Obj(1), SaveData::Obj(2), SaveData::Obj(3)};
    // Two such toys come to 2 * (2^31 - 1)^2 = 2^63 - 2^33 + 2, which still just fits in 64 signed
    // bits. The third one overflows, and the sum must stop at the maximum instead of wrapping to a
    // negative value.
    for (SaveData::Obj& o : d._objs) o.qty = INT_MAX;
    EXPECT_EQ(d.GetTotalCash(cat), INT64_MAX);
}

}  // namespace
