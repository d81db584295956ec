#pragma once
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

// Test scenes on a screen-overlay canvas. With the harness's 1080 x 1920 screen and the default
// scaler one canvas unit is one pixel, and rectangles anchored at the canvas's lower-left
// corner sit at their screen coordinates.
namespace UiTestKit {

inline RectTransform* RectOf(SceneObject* obj) {
    return static_cast<RectTransform*>(obj->transform());
}

inline Canvas* MakeCanvas(Scene& scene, const std::string& name, int sortingOrder = 0,
                          Transform* parent = nullptr) {
    SceneObject* obj = scene.CreateObject<RectTransform>(name, parent);
    auto* c = obj->AddComponent<Canvas>();
    obj->AddComponent<CanvasScaler>();
    c->SetSortingOrder(sortingOrder);
    c->UpdateLayout();
    return c;
}

// A rectangle whose centre is at a screen point (lower-left anchors).
inline RectTransform* MakeRect(Scene& scene, Transform* parent, const std::string& name,
                               Vector2 center, Vector2 size) {
    SceneObject* obj = scene.CreateObject<RectTransform>(name, parent);
    RectTransform* rt = RectOf(obj);
    rt->SetAnchors(Vector2(0.0f), Vector2(0.0f));
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(center);
    return rt;
}

inline Image* MakeImage(Scene& scene, Transform* parent, const std::string& name, Vector2 center,
                        Vector2 size) {
    RectTransform* rt = MakeRect(scene, parent, name, center, size);
    return rt->gameObject()->AddComponent<Image>();
}

}  // namespace UiTestKit
