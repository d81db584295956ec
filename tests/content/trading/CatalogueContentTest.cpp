/*
 * Checks the shipped toy catalogue and how CatalogueBuilder treats text that is wrong. Some tests
 * hand text straight to Parse, which returns the entries it accepts and puts its complaints in a
 * vector. Others go through Catalogue, which loads a named resource, builds the toy templates and
 * writes complaints to the log. Catalogue builds once per engine run and then returns the same
 * object whatever name it is given, so a test that wants another build has to call Restart first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "content/CatalogueBuilder.h"
#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "game/trading/DPResourcesManager.h"
#include "support/EngineHarness.h"

namespace {

using Rarity = FidgetObj::Rarity;

class TradingCatalogueContent : public EngineHarness {};

TEST_F(TradingCatalogueContent, ShippedCatalogueIsCompleteAndClean) {
    const auto text = engine().resources().LoadText("Catalogue/Toys");
    ASSERT_TRUE(text.has_value());
    std::vector<std::string> errors;
    const auto entries = CatalogueBuilder::Parse(*text, errors);
    // The streamed message is evaluated only when the check fails, so front() is not reached while
    // the vector is empty.
    EXPECT_TRUE(errors.empty()) << errors.front();

    std::set<int> ids;
    int specials = 0;
    // Indexed by the Rarity value, so this relies on the four real rarities being 0 to 3. Special
    // toys stay out of it: they need no price, and a price of 0 would count as Cheap.
    int perRarity[4] = {};
    for (const auto& e : entries) {
        ids.insert(e.id);
        EXPECT_FALSE(e.name.empty());
        EXPECT_FALSE(e.shape.colours.empty()) << e.name;
        if (e.special) {
            ++specials;
        } else {
            EXPECT_GT(e.price, 0) << e.name;
            ++perRarity[static_cast<int>(FidgetObj::GetRarityByPrice(e.price))];
        }
    }
    EXPECT_GE(static_cast<int>(entries.size()) - specials, 40);
    EXPECT_GE(specials, 3);
    for (int r = 0; r < 4; ++r) EXPECT_GE(perRarity[r], 3) << "rarity " << r;
    // The set only tells whether an id occurs. The loop after this one also fixes the place: entry
    // i must hold id i for the first fifteen.
    for (int id = 0; id < 15; ++id)
        EXPECT_TRUE(ids.count(id)) << "the starting toys need id " << id;
    // The first toys met are the starting ones.
    for (int i = 0; i < 15; ++i) EXPECT_EQ(entries[static_cast<size_t>(i)].id, i);
}

TEST_F(TradingCatalogueContent, ProcessCatalogueIsBuiltOnceAndOutlivesScenes) {
    LoadScene("A", [](Scene&) {});
    DPResourcesManager* cat = CatalogueBuilder::Catalogue(engine());
    ASSERT_NE(cat, nullptr);
    // A sound catalogue builds without a word in the log; the end of this test shows what a failed
    // load writes there.
    EXPECT_FALSE(Logged("catalogue"));
    EXPECT_GE(cat->m_allObjs.size(), 40u);
    EXPECT_GE(cat->m_specialObjs.size(), 3u);
    EXPECT_EQ(cat->GetObjByIndex(0)->gameObject()->name(), "Mint Tri-Spinner");
    const auto* look = cat->GetObjByIndex(0)->GetComponent<CatalogueBuilder::Look>();
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->m_shape.kind, ToyKind::Spinner);
    EXPECT_EQ(look->m_shape.CountOf("arms"), 3);

    // The mark goes on a template and then another scene is loaded. The same pointer with the mark
    // still set means the templates do not go away with the scene that was open when they were
    // built.
    cat->SetNew(4);
    LoadScene("B", [](Scene&) {});
    StepFrames(1);
    EXPECT_EQ(CatalogueBuilder::Catalogue(engine()), cat);
    EXPECT_TRUE(cat->GetObjByIndex(4)->m_isNew);  // marks last for the process

    EXPECT_EQ(CatalogueBuilder::Catalogue(engine(), "Catalogue/Missing"), cat);  // already built
    // Only after a restart does the resource name matter again. A missing resource then gives an
    // empty catalogue and a log line, not a null pointer.
    Restart({});
    DPResourcesManager* none = CatalogueBuilder::Catalogue(engine(), "Catalogue/Missing");
    EXPECT_TRUE(none->m_allObjs.empty());
    EXPECT_TRUE(Logged("catalogue: no resource \"Catalogue/Missing\""));
}

// One faulty entry: a label for failure output, the text placed after a good toy, and a part of
// the single message expected for it.
struct BadEntry {
    const char* what;
    const char* body;
    const char* error;
};

TEST_F(TradingCatalogueContent, BadEntriesAreLeftOutWithAReason) {
    const std::string good =
        "    name \"Good\"\n    price 10\n    kind ball\n    colour body [1 1 1 1]\n";
    // Some bodies have more than one fault. The toy priced 9.5 also lacks a kind and a colour, yet
    // only the price may be reported, because each case expects exactly one error.
    const std::vector<BadEntry> cases = {
        {"no id", "Toy\n{\n    name \"A\"\n}\n", "needs a toy id"},
        {"negative id", "Toy -3\n{\n}\n", "needs a toy id"},
        {"no name", "Toy 5\n{\n    price 10\n    kind ball\n    colour body [1 1 1 1]\n}\n",
         "has no name"},
        {"no price", "Toy 5\n{\n    name \"A\"\n    kind ball\n    colour body [1 1 1 1]\n}\n",
         "has no price"},
        {"bad price", "Toy 5\n{\n    name \"A\"\n    price 9.5\n}\n", "price that is not"},
        {"unknown kind",
         "Toy 5\n{\n    name \"A\"\n    price 10\n    kind yoyo\n    colour body [1 1 1 1]\n}\n",
         "unknown kind \"yoyo\" (the kinds are: spinner, cube,"},
        {"no kind", "Toy 5\n{\n    name \"A\"\n    price 10\n    colour body [1 1 1 1]\n}\n",
         "has no kind (one of: spinner,"},
        {"no colour", "Toy 5\n{\n    name \"A\"\n    price 10\n    kind ball\n}\n",
         "has no colour"},
        {"bad colour", "Toy 5\n{\n    colour body [1 1 1]\n}\n", "colour line"},
        {"bad count", "Toy 5\n{\n    count arms many\n}\n", "count line"},
        {"unknown line", "Toy 5\n{\n    weight 3\n}\n", "unknown line \"weight\""},
        {"repeated id",
         "Toy 0\n{\n    name \"Again\"\n    price 10\n    kind ball\n    colour body [1 1 1 "
         "1]\n}\n",
         "repeats an id"},
        {"stranger", "Box 5\n{\n}\n", "neither a Toy nor a Special"},
    };
    for (const BadEntry& c : cases) {
        // The root holds a sound Toy 0 followed by the faulty entry. Toy 0 must survive each case,
        // so one bad entry does not cost its neighbour. It also takes id 0, which the repeated id
        // case then collides with.
        const std::string text = "Catalogue\n{\nToy 0\n{\n" + good + "}\n" + c.body + "}\n";
        std::vector<std::string> errors;
        const auto entries = CatalogueBuilder::Parse(text, errors);
        ASSERT_EQ(entries.size(), 1u) << c.what;
        EXPECT_EQ(entries[0].name, "Good");
        ASSERT_EQ(errors.size(), 1u) << c.what;
        EXPECT_NE(errors[0].find(c.error), std::string::npos) << c.what << ": " << errors[0];
    }
    std::vector<std::string> errors;
    EXPECT_TRUE(CatalogueBuilder::Parse("\nnot a tag file", errors).empty());
    ASSERT_EQ(errors.size(), 1u);
    // rfind with position 0 can only match at the very start, so this is a test for the prefix;
    // the parser's own reason after it is left open.
    EXPECT_EQ(errors[0].rfind("the catalogue is not a valid tag file: ", 0), 0u) << errors[0];

    // A special toy needs no price and is worth nothing.
    errors.clear();
    const auto special = CatalogueBuilder::Parse(
        "C\n{\nSpecial 7\n{\nname \"S\"\nkind slime\ncolour body [0 255 0 255]\n}\n}\n", errors);
    ASSERT_EQ(special.size(), 1u);
    EXPECT_TRUE(special[0].special);
    // Colour parts are written as 0 to 255 and read as 0 to 1, so 255 comes back as about 1.0. A
    // part that is not listed, like the lid below, gives the fallback passed in.
    EXPECT_NEAR(special[0].shape.ColourOf("body").g, 1.0f, 1e-6);
    EXPECT_EQ(special[0].shape.ColourOf("body").r, 0.0f);
    EXPECT_EQ(special[0].shape.ColourOf("lid", Color::Black()), Color::Black());
}

}  // namespace

namespace {

struct BrokenCatalogue {
    const char* what;
    std::string text;
    size_t toys;           // how many the catalogue still holds
    std::string messages;  // every error line, joined by "|"
};

// Every line of `text` that is not exactly `line`.
std::string Without(const std::string& text, const std::string& line) {
    std::string out;
    size_t at = 0;
    while (at < text.size()) {
        // The last line may have no newline; find then gives npos and min turns it into the text's
        // size. Setting at to end + 1 passes the size and ends the loop. Each kept line gets a
        // newline, so "a\nb" without "a" becomes "b\n".
        const size_t end = std::min(text.find('\n', at), text.size());
        if (text.compare(at, end - at, line) != 0) out += text.substr(at, end - at) + "\n";
        at = end + 1;
    }
    return out;
}

}  // namespace

TEST_F(TradingCatalogueContent, ABrokenCatalogueFileSaysWhatWentWrong) {
    const std::string shipped = *engine().resources().LoadText("Catalogue/Toys");
    std::vector<std::string> shippedErrors;
    // Counting the undamaged text first lets the cases say "all" or "all - 1" and stay right when
    // toys are added to the shipped file.
    const size_t all = CatalogueBuilder::Parse(shipped, shippedErrors).size();
    std::string dear = shipped;
    // Nine is the length of "price  40" with its two spaces. Only the first match is replaced, and
    // the expected message shows that it belongs to Toy 0.
    dear.replace(dear.find("price  40"), 9, "price  2147483647");
    const std::vector<BrokenCatalogue> cases = {
        {"a byte-order mark", "\xEF\xBB\xBF" + shipped, all, ""},
        {"closing braces missing", Without(shipped, "    }"), 0,
         "catalogue: the file ends before its closing brace (was it cut short?)|"
         "catalogue: Toy 0 holds \"Toy\" inside it (is its closing brace missing?); left out|"
         "catalogue: only 0 toys loaded from \"Catalogue/Test\"; 15 of the starting toys 0 to "
         "14 are missing"},
        {"a price of 2^31-1", dear, all - 1,
         "catalogue: Toy 0 has a price that is not a whole number of dollars from 0 to 1000000; "
         "left out|catalogue: only " +
             std::to_string(all - 1) +
             " toys loaded from \"Catalogue/Test\"; 1 of the starting toys 0 to 14 are missing"},
        {"nested 40,000 deep",
         [] {
             // Opens 40000 directories and closes none. The expected message is about depth, not
             // about missing braces, so the limit of 64 levels has to stop the parse first.
             std::string t;
             for (int i = 0; i < 40000; ++i) t += "D\n{\n";
             return t;
         }(),
         0,
         "the catalogue is not a valid tag file: directories nested deeper than 64 levels|"
         "catalogue: only 0 toys loaded from \"Catalogue/Test\"; 15 of the starting toys 0 to "
         "14 are missing"},
    };
    for (const BrokenCatalogue& c : cases) {
        // Without a restart the second case would get the catalogue built for the first. The text
        // is registered afterwards, on the engine the restart leaves running.
        Restart({});
        engine().resources().RegisterText("Catalogue/Test", c.text);
        const DPResourcesManager* cat = CatalogueBuilder::Catalogue(engine(), "Catalogue/Test");
        EXPECT_EQ(cat->m_allObjs.size() + cat->m_specialObjs.size(), c.toys) << c.what;
        std::string messages;
        // Only error lines count, joined in the order they were logged, so an extra, missing or
        // reordered message fails the comparison.
        for (const LogLine& l : engine().log().Captured())
            if (l.level == LogLevel::Error) messages += (messages.empty() ? "" : "|") + l.text;
        EXPECT_EQ(messages, c.messages) << c.what;
    }
}
