/*
 * Covers the text lookup of the localizer: the table loaded at start, the rules for parsing
 * further tables, and the switch between two separate stores. Texts are added to whichever store
 * is in use and looked up there, while a tag that is not found gives an empty string. One
 * localizer object lives across scene loads, and the choice of store is static state that a
 * restart sets back.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/services/theLocalizer.h"
#include "support/EngineHarness.h"

namespace {

class ServicesLocalizer : public EngineHarness {
protected:
    // Initialize must run before the lookup, since no localizer exists in a new engine until then.
    theLocalizer* Make() {
        theLocalizer::Initialize();
        return theLocalizer::I().get();
    }
};

TEST_F(ServicesLocalizer, LoadsTheEnglishMenuTableAtStart) {
    theLocalizer* loc = Make();
    ASSERT_NE(loc, nullptr);
    EXPECT_EQ(loc->gameObject()->name(), "theLocalizer");
    const std::pair<const char*, const char*> table[] = {
        {"MB_YES", "YES"},       {"MB_NO", "NO"},       {"MB_OK", "OK"},
        {"MB_CANCEL", "CANCEL"}, {"MB_QUIT", "QUIT"},   {"MB_CONTINUE", "CONTINUE"},
        {"MB_RETRY", "RETRY"},   {"MB_LATER", "LATER"}, {"MB_RATE", "RATE"},
        {"MB_WATCH", "WATCH"}};
    for (const auto& [key, text] : table) EXPECT_EQ(loc->GetText(key), text) << key;
    EXPECT_EQ(loc->GetText("MB_NOPE"), "");
    EXPECT_EQ(loc->GetText("mb_yes"), "");  // keys are exact

    theLocalizer::Initialize();  // a second call makes nothing
    EXPECT_EQ(engine().FindObjectsOfType<theLocalizer>().size(), 1u);
    SceneObject* extra = engine().CreateObject("Another");
    extra->AddComponent<theLocalizer>();  // a second localizer removes its own object
    // The extra object is looked for after a frame has passed, which gives its removal time to
    // happen.
    StepFrames(1);
    EXPECT_EQ(engine().FindObject("Another"), nullptr);
    EXPECT_EQ(theLocalizer::I().get(), loc);
    LoadScene("Next", [](Scene&) {});  // and the one there is survives scene loads
    EXPECT_EQ(theLocalizer::I().get(), loc);
}

TEST_F(ServicesLocalizer, TableRules) {
    theLocalizer* loc = Make();
    // Each entry exercises one parsing rule. The doubled backslash puts the two characters \n into
    // the table text, and the localizer turns them into a real line break. The first quoted value
    // after a key is kept, and a nested block is skipped as a whole.
    engine().resources().RegisterText("Text/Test/Table",
                                      "Table\n"
                                      "{\n"
                                      "  TWICE \"first\"\n"
                                      "  TWICE \"second\"       // the later text wins\n"
                                      "  LINES \"Line one\\nLine two\"\n"
                                      "  EMPTY\n"
                                      "  MORE \"kept\" ignored values\n"
                                      "  Nested\n"
                                      "  {\n"
                                      "    INNER \"not stored\"\n"
                                      "  }\n"
                                      "}\n");
    EXPECT_TRUE(loc->Add("Text/Test/Table", false));
    EXPECT_EQ(loc->GetText("TWICE"), "second");
    EXPECT_EQ(loc->GetText("LINES"), "Line one\nLine two");
    EXPECT_EQ(loc->GetText("EMPTY"), "");
    // GetText gives an empty string both for a key without a value and for an unknown key, so the
    // store itself is checked to tell the two apart.
    EXPECT_EQ(loc->m_dTags.count("EMPTY"), 1u);
    EXPECT_EQ(loc->GetText("MORE"), "kept");
    EXPECT_EQ(loc->m_dTags.count("INNER"), 0u);
    EXPECT_EQ(loc->GetText("MB_OK"), "OK");  // added to, not replaced

    // Collecting keeps entries aside without storing them.
    engine().resources().RegisterText("Text/Test/Collect", "Collect\n{\n  A \"1\"\n  B \"2\"\n}\n");
    // With true as the second argument the entries go to m_tempList in file order, and a lookup of
    // A still finds nothing.
    EXPECT_TRUE(loc->Add("Text/Test/Collect", true));
    ASSERT_EQ(loc->m_tempList.size(), 2u);
    EXPECT_EQ(loc->m_tempList[1].m_tag, "B");
    EXPECT_EQ(loc->m_tempList[1].m_text, "2");
    EXPECT_EQ(loc->GetText("A"), "");
}

TEST_F(ServicesLocalizer, BadTablesAddNothing) {
    theLocalizer* loc = Make();
    const size_t before = loc->m_dTags.size();
    EXPECT_FALSE(loc->Add("Text/Missing", false));
    engine().resources().RegisterText("Text/Test/Broken",
                                      "\nBroken\n{\n  KEY \"v\"\n}\n");  // break before the root
    EXPECT_FALSE(loc->Add("Text/Test/Broken", false));
    engine().resources().RegisterText("Text/Test/Empty", "Empty\n{\n}\n");
    // A well-formed table without entries also counts as a failure, so the result means that
    // something was added.
    EXPECT_FALSE(loc->Add("Text/Test/Empty", false));
    EXPECT_EQ(loc->m_dTags.size(), before);
    EXPECT_EQ(loc->GetText("KEY"), "");
}

TEST_F(ServicesLocalizer, SwitchingTablesStartsFromTheOtherEmptyOne) {
    theLocalizer* loc = Make();
    EXPECT_TRUE(theLocalizer::UseDictionary());
    // Lookups now go to m_hTags, which starts empty. The dictionary keeps its texts meanwhile, so
    // YES is back after the switch and SI does not leak into it.
    theLocalizer::SetUseDictionary(false);
    EXPECT_EQ(loc->GetText("MB_YES"), "");
    loc->AddText("MB_YES", "SI");
    EXPECT_EQ(loc->GetText("MB_YES"), "SI");
    EXPECT_EQ(loc->m_hTags.size(), 1u);
    theLocalizer::SetUseDictionary(true);
    EXPECT_EQ(loc->GetText("MB_YES"), "YES");
}

TEST_F(ServicesLocalizer, EachRunStartsWithTheDictionaryTable) {
    theLocalizer::SetUseDictionary(false);
    // The flag is static and would otherwise outlive the engine. The restart sets it back and
    // leaves no localizer behind until Initialize is called again.
    Restart(EngineOptions{});
    EXPECT_TRUE(theLocalizer::UseDictionary());
    EXPECT_EQ(theLocalizer::I().get(), nullptr);
}

}  // namespace
