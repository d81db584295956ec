#include "content/ResultPage.h"

#include "content/ScreenStackWidgets.h"
#include "engine/ui/Image.h"
#include "game/pages/UIResult2.h"

using namespace ScreenStackWidgets;

void BuildResultPage(Scene& scene, Transform* stack) {
    auto* page = AddPage<UIResult2>(scene, stack, "UIResult2");
    Transform* p = page->transform();
    // Low on the screen, so the bins and the winner's effect stay in view above it.
    Image* panel = AddImage(scene, p, "Panel", Vector2(0.0f), Vector2(760.0f, 300.0f), kPanel,
                            RoundedSprite(scene.engine()));
    RectOf(panel)->SetAnchors(Vector2(0.5f, 0.0f), Vector2(0.5f, 0.0f));
    RectOf(panel)->SetAnchoredPosition(Vector2(0.0f, 420.0f));
    AddLabel(scene, panel->transform(), "Title", "TRADE DONE", Vector2(0.0f, 70.0f),
             Vector2(700.0f, 100.0f), 64.0f, kInk);
    AddButton(scene, panel->transform(), "NextButton", "NEXT", Vector2(0.0f, -60.0f),
              Vector2(480.0f, 130.0f), kGreen);
}
