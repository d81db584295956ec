#pragma once
#include <string>
#include <utility>
#include <vector>

#include "content/ScreenStackWidgets.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/ui/UIHandler.h"
#include "game/ui/UIPage.h"

// Pages for the screen-stack tests: they write down what reaches them.
class TestPage : public UIPage {
    DW_COMPONENT(TestPage, UIPage)
public:
    int backKeys = 0;
    std::vector<std::string> clicks;
    std::vector<std::pair<MB, std::string>> answers;
    void OnBackButtonDown() override {
        UIPage::OnBackButtonDown();
        ++backKeys;
    }
    void OnButtonClicked(Button& b) override {
        UIPage::OnButtonClicked(b);
        clicks.push_back(b.gameObject()->name());
    }
    void OnMessageReceiver(MB mb, const std::string& id) override { answers.emplace_back(mb, id); }
};
class PageA : public TestPage {
    DW_COMPONENT(PageA, TestPage)
};
class PageA2 : public PageA {
    DW_COMPONENT(PageA2, PageA)
};  // derived from A: never matches a look-up of A
class PageB : public TestPage {
    DW_COMPONENT(PageB, TestPage)
};
class PageC : public TestPage {
    DW_COMPONENT(PageC, TestPage)
};
class ModalPage : public TestPage {
    DW_COMPONENT(ModalPage, TestPage)
};  // has a raycast-target "DarkPanel"
class NoRayPage : public TestPage {
    DW_COMPONENT(NoRayPage, TestPage)
};  // m_dontUseRaycaster, with a "DarkPanel" all the same
class PinnedPage : public TestPage {
    DW_COMPONENT(PinnedPage, TestPage)
};  // canvas order 32767

// Builds the stack: A, A2, B, C, Modal, NoRay, Pinned, each with a 200 x 100 button "<Name>Button"
// at its own screen spot (A at (200, 1700), then 240 units further down per page).
inline SceneObject* BuildTestStack(Scene& scene) {
    using namespace ScreenStackWidgets;
    SceneObject* root = scene.CreateObject("UIHandler");
    root->AddComponent<UIHandler>();
    Transform* stack = root->transform();
    int slot = 0;
    auto page = [&]<class T>(T* p, const std::string& name) {
        AddButton(scene, p->transform(), name + "Button", name,
                  Vector2(-340.0f, 740.0f - 240.0f * slot++), Vector2(200, 100), kBlue);
        return p;
    };
    page(AddPage<PageA>(scene, stack, "A"), "A");
    page(AddPage<PageA2>(scene, stack, "A2"), "A2");
    page(AddPage<PageB>(scene, stack, "B"), "B");
    page(AddPage<PageC>(scene, stack, "C"), "C");
    auto* modal = AddPage<ModalPage>(scene, stack, "Modal");
    AddDarkPanel(scene, modal->transform(), true);
    page(modal, "Modal");
    auto* noRay = AddPage<NoRayPage>(scene, stack, "NoRay");
    noRay->m_dontUseRaycaster = true;
    AddDarkPanel(scene, noRay->transform(), false);
    page(noRay, "NoRay");
    auto* pinned = AddPage<PinnedPage>(scene, stack, "Pinned");
    pinned->GetComponent<Canvas>()->SetSortingOrder(32767);
    page(pinned, "Pinned");
    return root;
}

// Where the button of page number `slot` (in build order) sits on a 1080 x 1920 screen.
inline Vector2 ButtonSpot(int slot) {
    return Vector2(540.0f - 340.0f, 960.0f + 740.0f - 240.0f * slot);
}
