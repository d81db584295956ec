/*
 * Builds the toast's overlay canvas, one order above the star counter, with a pill and its empty
 * text, and hands both to the UIToast component that runs them.
 */
#include "content/Toast.h"

#include "content/ScreenStackWidgets.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/UIToast.h"

using namespace ScreenStackWidgets;

namespace {
// Above the pages and the star counter; below the ad and message overlays, which pin the top.
constexpr int kToastOrder = 1001;
}  // namespace

void BuildToast(Scene& scene) {
    CreationBatch batch(scene.engine());
    Canvas* canvas = AddOverlay(scene, "Toast", kToastOrder);
    const Vector2 size(kToastWidth, kToastHeight);
    Image* pill = AddPicture(scene, canvas->transform(), "Note", Vector2(0.0f), size,
                             Color(0.10f, 0.09f, 0.16f, 1.0f), RoundedSprite(scene.engine()));
    // 60 units narrower than the pill, so the words keep 30 units clear of its rounded ends on
    // either side.
    Text* text = AddText(scene, pill->transform(), "Text", "", Vector2(0.0f),
                         Vector2(kToastWidth - 60.0f, kToastHeight), 46.0f, Color::White());
    text->raycastTarget = false;
    auto* toast = canvas->gameObject()->AddComponent<UIToast>();
    toast->m_note = pill->gameObject();
    toast->m_text = text;
    toast->m_lowest = kToastLowest;
    toast->m_height = kToastHeight;
    toast->m_group = pill->gameObject()->AddComponent<CanvasGroup>();
    // With the text's own target off as well, a touch on the note goes through to the page under
    // it.
    toast->m_group->SetBlocksRaycasts(false);
    scene.engine().scenes().DontDestroyOnLoad(canvas->gameObject());
}
