/*
 * Puts together SDK pages at run time as ordinary scene objects with UI components. The Add
 * functions build on each other: a button starts as a box, a box or a label starts as a rectangle,
 * and each step adds its component to the object made by the step before. MakeCanvas gives the
 * root that widgets can hang under, and whoever asked for it activates its object to show the
 * page. No state is kept here between calls.
 */
#include "sdk/overlay/LocalOverlay.h"

#include <climits>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace LocalOverlay {

namespace {
// The system's own sheets (adverts, the review) sit above every canvas of the game, whatever
// priority the game's raycasters claim for their pages.
class SheetRaycaster : public GraphicRaycaster {
    DW_COMPONENT(SheetRaycaster, GraphicRaycaster)
public:
    int sortOrderPriority() const override { return INT_MAX; }
    int renderOrderPriority() const override { return INT_MAX; }
};
}  // namespace

Canvas* MakeCanvas(Engine& engine, const std::string& name) {
    Scene& scene = engine.scenes().persistent();
    // Lives until the function returns, so it spans the creation, every added component and the
    // final SetActive(false).
    CreationBatch batch(engine);
    SceneObject* obj = scene.CreateObject<RectTransform>(name);
    auto* canvas = obj->AddComponent<Canvas>();
    canvas->SetSortingOrder(kTopOrder);
    canvas->ignoreBottomInset = true;
    obj->AddComponent<CanvasScaler>();
    obj->AddComponent<SheetRaycaster>();
    obj->SetActive(false);
    return canvas;
}

RectTransform* AddRect(Transform* parent, const std::string& name, Vector2 anchorMin,
                       Vector2 anchorMax, float inset) {
    SceneObject* obj = parent->gameObject()->scene()->CreateObject<RectTransform>(name, parent);
    // The cast is unchecked; it holds because CreateObject was asked for a RectTransform just
    // above.
    auto* rt = static_cast<RectTransform*>(obj->transform());
    rt->SetAnchors(anchorMin, anchorMax);
    // An inset of 10 gives a size delta of -20: 10 units for each of two opposite sides.
    rt->SetSizeDelta(Vector2(-2.0f * inset));
    rt->SetAnchoredPosition(Vector2(0.0f));
    return rt;
}

Image* AddBox(Transform* parent, const std::string& name, Vector2 anchorMin, Vector2 anchorMax,
              Color color) {
    auto* img = AddRect(parent, name, anchorMin, anchorMax)->gameObject()->AddComponent<Image>();
    img->color = color;
    return img;
}

Text* AddText(Transform* parent, const std::string& name, const std::string& text,
              Vector2 anchorMin, Vector2 anchorMax, float fontSize, Color color) {
    auto* label = AddRect(parent, name, anchorMin, anchorMax)->gameObject()->AddComponent<Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = color;
    return label;
}

Button* AddButton(Transform* parent, const std::string& name, const std::string& caption,
                  Vector2 anchorMin, Vector2 anchorMax, Color color,
                  std::function<void()> onClick) {
    Image* img = AddBox(parent, name, anchorMin, anchorMax, color);
    auto* button = img->gameObject()->AddComponent<Button>();
    // Whatever the callback captures must stay valid for as long as the button can be clicked.
    button->onClick.AddListener(std::move(onClick));
    AddText(img->transform(), "Caption", caption, Vector2(0.0f), Vector2(1.0f), 56.0f,
            Color::White());
    return button;
}

}  // namespace LocalOverlay
