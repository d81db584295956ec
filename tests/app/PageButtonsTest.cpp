/*
 * Checks that PageButtons::Shown gives the same button as a plain walk over the page, done here by
 * Walked. The fixture builds one small page, with a button directly on it and two more in a nested
 * panel. One test then applies a list of changes to that page in turn, and after each asks both
 * sides for the same names, once right away and once a frame later. The changes build on each
 * other, so the rows cannot be reordered freely.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/PageButtons.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "support/EngineHarness.h"

namespace {

// What the autoplay player looked up before it kept an index: a walk of the whole page.
Button* Walked(const SceneObject& page, const std::string& name) {
    // The first match in the order of GetComponentsInChildren wins, so with two usable buttons of
    // one name the answer depends on their places in the tree.
    for (Button* b : page.GetComponentsInChildren<Button>())
        if (b->gameObject()->name() == name && b->IsInteractable() && b->GetComponent<Graphic>())
            return b;
    return nullptr;
}

class PageButtonsTest : public EngineHarness {
protected:
    void SetUp() override {
        EngineHarness::SetUp();
        LoadScene("S", [&](Scene& s) {
            // Must come before the first Add, which creates its objects through this pointer.
            scene = &s;
            page = s.CreateObject("Page");
            panel = s.CreateObject("Panel", page->transform());
            next = Add("NextButton", page);
            ok = Add("OkButton", panel);
            back = Add("BackButton", panel);
        });
        StepFrames(1);
    }
    Button* Add(const std::string& name, SceneObject* parent) {
        SceneObject* o = scene->CreateObject(name, parent->transform());
        // Walked passes over a button without a Graphic; the Image supplies one.
        o->AddComponent<Image>();
        return o->AddComponent<Button>();
    }
    Scene* scene = nullptr;
    SceneObject* page = nullptr;
    SceneObject* panel = nullptr;
    Button *next = nullptr, *ok = nullptr, *back = nullptr;
};

// The index answers every lookup as the walk does, through every change a page goes through
// while the player waits on it.
TEST_F(PageButtonsTest, TheIndexFindsTheButtonsTheWalkFinds) {
    // One index lives through all the rows, so anything it kept from an earlier state of the page
    // meets the next change.
    PageButtons index;
    const std::vector<std::string> names = {"NextButton", "OkButton", "BackButton", "NoButton"};
    struct Row {
        const char* name;
        std::function<void()> change;
    };
    const std::vector<Row> rows = {
        {"as built", [] {}},
        {"a panel hidden", [&] { panel->SetActive(false); }},
        {"the panel shown again", [&] { panel->SetActive(true); }},
        {"a button made unusable", [&] { ok->interactable = false; }},
        {"a button disabled", [&] { next->SetEnabled(false); }},
        {"a button usable again",
         [&] {
             ok->interactable = true;
             next->SetEnabled(true);
         }},
        {"a second button of a name ahead of the first",
         [&] {
             SceneObject* early = scene->CreateObject("Early", page->transform());
             early->transform()->SetSiblingIndex(0);
             Add("OkButton", early);
         }},
        {"the two swapped in place", [&] { panel->transform()->SetSiblingIndex(0); }},
        {"the first of them hidden", [&] { ok->gameObject()->SetActive(false); }},
        {"a button destroyed", [&] { engine().Destroy(back->gameObject()); }},
        {"the page hidden", [&] { page->SetActive(false); }},
        {"the page shown", [&] { page->SetActive(true); }},
    };
    // Counts real finds, since two sides that both answer null would agree as well; NoButton,
    // which is never created, adds none.
    int found = 0;
    for (const Row& row : rows) {
        row.change();
        for (int frame = 0; frame < 2; ++frame) {  // before and after the frame ends
            for (const std::string& n : names) {
                Button* want = Walked(*page, n);
                EXPECT_EQ(index.Shown(*page, n), want) << row.name << ", " << n;
                if (want) ++found;
            }
            StepFrames(1);
        }
    }
    EXPECT_GT(found, 20) << "the page showed buttons to find";
}

}  // namespace
