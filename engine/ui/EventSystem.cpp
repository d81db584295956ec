/*
 * Each input phase OnInput hands the mouse position and the state of button 0 to ProcessPointer,
 * which refreshes the hit under the pointer and then runs the press, drag and release steps. The
 * steps share m_pointer: the press stores which object was pressed and which would be dragged, and
 * the later steps send their events to those stored objects, wherever the pointer has gone since.
 * A frame with no button activity only updates position and delta, so the last hit stays in place.
 * The engine's ui state holds the one current event system, which enabling fills and disabling
 * clears.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/BaseRaycaster.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventInterfaces.h"

namespace {
// Best hit first: raycasters by camera depth and priorities, then within one raycaster by
// drawing order, distance and the order they were found in.
bool BetterHit(const RaycastResult& a, const RaycastResult& b) {
    // These keys apply only between different raycasters. Camera depth decides when both have a
    // camera and the depths differ; otherwise the sort priority and then the render priority do.
    // INT_MIN ranks a hit without a module below the others.
    if (a.module != b.module) {
        const Camera* ca = a.module ? a.module->eventCamera() : nullptr;
        const Camera* cb = b.module ? b.module->eventCamera() : nullptr;
        if (ca && cb && ca->depth != cb->depth) return ca->depth > cb->depth;
        const int sa = a.module ? a.module->sortOrderPriority() : INT_MIN;
        const int sb = b.module ? b.module->sortOrderPriority() : INT_MIN;
        if (sa != sb) return sa > sb;
        const int ra = a.module ? a.module->renderOrderPriority() : INT_MIN;
        const int rb = b.module ? b.module->renderOrderPriority() : INT_MIN;
        if (ra != rb) return ra > rb;
    }
    if (a.sortingLayer != b.sortingLayer) return a.sortingLayer > b.sortingLayer;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    // Depth numbers the graphics inside one canvas, so 5 from one raycaster says nothing against 2
    // from another; across raycasters the comparison goes on to distance.
    if (a.depth != b.depth && a.module == b.module) return a.depth > b.depth;
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.index < b.index;
}
}  // namespace

EventSystem* EventSystem::current() {
    return Engine::Get().ui().eventSystem.get();
}

void EventSystem::OnEnable() {
    Ref<EventSystem>& current = engine().ui().eventSystem;
    // The first one enabled keeps the slot; a second enabled meanwhile does not replace it.
    if (!current) current = this;
}

void EventSystem::OnDisable() {
    Ref<EventSystem>& current = engine().ui().eventSystem;
    // Only the holder may empty the slot, so disabling a second event system leaves the current
    // one working.
    if (current.get() == this) current.reset();
}

void EventSystem::RaycastAll(PointerEventData& eventData, std::vector<RaycastResult>& results) {
    results.clear();
    // Render orders feed the raycasters' priorities: bring them up to date first.
    Canvas::CanvasesInDrawOrder(engine());
    // A raycaster may switch others on or off while it runs: walk a copy.
    const std::vector<BaseRaycaster*> modules = engine().ui().raycasters;
    for (BaseRaycaster* m : modules) {
        // Tested at each turn, not while copying, because an earlier raycaster in this loop may
        // have switched this one off.
        if (!m->isActiveAndEnabled()) continue;
        m->Raycast(eventData, results);
    }
    std::stable_sort(results.begin(), results.end(), BetterHit);
}

bool EventSystem::ShouldStartDrag(Vector2 press, Vector2 current, float threshold,
                                  bool useDragThreshold) {
    if (!useDragThreshold) return true;
    const Vector2 d = current - press;
    // Squares are compared, which spares a root. With a threshold of 10, a move of (6, 8) gives 36
    // + 64 = 100 and starts the drag: reaching the threshold exactly is enough.
    return d.x * d.x + d.y * d.y >= threshold * threshold;
}

void EventSystem::OnInput() {
    const InputSystem& in = engine().input();
    ProcessPointer(in.mousePosition(), in.GetMouseButtonDown(0), in.GetMouseButtonUp(0),
                   in.GetMouseButton(0));
}

void EventSystem::ProcessPointer(Vector2 position, bool pressed, bool released, bool held) {
    // The first call has no earlier position to subtract; without the flag it would report a jump
    // from the default position.
    m_pointer.delta = m_hasPosition ? position - m_pointer.position : Vector2(0.0f);
    m_pointer.position = position;
    m_hasPosition = true;
    // An idle pointer (no touch) needs no hit test: touch screens have no hover.
    if (!pressed && !released && !held) return;
    RaycastAll(m_pointer, m_raycastResults);
    if (m_raycastResults.empty())
        m_pointer.pointerCurrentRaycast.Clear();
    else
        m_pointer.pointerCurrentRaycast = m_raycastResults.front();
    // Press and release can arrive in the same frame. The press runs first so the release finds
    // its pointerPress, and a quick tap still clicks. The drag step waits for a later frame, as
    // the press has just zeroed the delta.
    if (pressed) ProcessPress();
    if (!pressed && held) ProcessDrag();
    if (released) ProcessRelease();
}

void EventSystem::ProcessPress() {
    PointerEventData& p = m_pointer;
    p.eligibleForClick = true;
    p.delta = Vector2(0.0f);
    p.dragging = false;
    p.useDragThreshold = true;
    p.used = false;
    p.pressPosition = p.position;
    p.pointerPressRaycast = p.pointerCurrentRaycast;
    SceneObject* hit = p.pointerCurrentRaycast.gameObject.get();

    // A press elsewhere drops the selection; a selectable pressed selects itself.
    SceneObject* clickTarget = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    // This must come before the pointer-down handlers: cleared afterwards, a selection made by one
    // of them would be lost at once.
    if (m_selected && m_selected.get() != clickTarget) m_selected.reset();

    SceneObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        hit, [&](IPointerDownHandler& h) { h.OnPointerDown(p); });
    // Without a pointer-down handler the click handler counts as the pressed object, so a
    // click-only object can still pass the comparison in ProcessRelease.
    if (!pressed) pressed = clickTarget;
    p.clickCount = 1;
    p.pointerPress = pressed;
    p.rawPointerPress = hit;
    // The drag target is fixed at the press, so a drag goes on even when the pointer leaves the
    // object. It is told of a possible drag now, before any threshold is reached.
    p.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(hit);
    if (SceneObject* drag = p.pointerDrag.get())
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(p); });
}

void EventSystem::ProcessDrag() {
    PointerEventData& p = m_pointer;
    SceneObject* drag = p.pointerDrag.get();
    // A frame without movement sends nothing, even in the middle of a drag.
    if (!drag || !p.IsPointerMoving()) return;
    if (!p.dragging &&
        ShouldStartDrag(p.pressPosition, p.position, static_cast<float>(pixelDragThreshold),
                        p.useDragThreshold)) {
        ExecuteEvents::Execute<IBeginDragHandler>(drag,
                                                  [&](IBeginDragHandler& h) { h.OnBeginDrag(p); });
        // Set after the handler, so OnBeginDrag still sees dragging as false. The first OnDrag
        // follows in this same frame.
        p.dragging = true;
        p.eligibleForClick = false;  // a drag is never a click, even on an object that takes both
    }
    if (!p.dragging) return;
    // Once dragging, the press is over: the pressed object hears the pointer go up and no
    // click follows.
    if (p.pointerPress && p.pointerPress.get() != p.pointerDrag.get()) {
        ExecuteEvents::Execute<IPointerUpHandler>(p.pointerPress.get(),
                                                  [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
        p.eligibleForClick = false;
        p.pointerPress.reset();
        p.rawPointerPress.reset();
    }
    // Read again instead of reusing the pointer from the top, since handlers have run in between.
    if (SceneObject* d = p.pointerDrag.get())
        ExecuteEvents::Execute<IDragHandler>(d, [&](IDragHandler& h) { h.OnDrag(p); });
}

void EventSystem::ProcessRelease() {
    PointerEventData& p = m_pointer;
    if (SceneObject* pressed = p.pointerPress.get())
        ExecuteEvents::Execute<IPointerUpHandler>(pressed,
                                                  [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
    SceneObject* clickTarget = ExecuteEvents::GetEventHandler<IPointerClickHandler>(
        p.pointerCurrentRaycast.gameObject.get());
    // A click needs the same handler at both ends: pressing A and releasing over B sends A its
    // pointer-up but clicks neither. The order for one release is up, click, end of drag.
    if (p.pointerPress && p.pointerPress.get() == clickTarget && p.eligibleForClick)
        ExecuteEvents::Execute<IPointerClickHandler>(
            clickTarget, [&](IPointerClickHandler& h) { h.OnPointerClick(p); });
    if (p.dragging)
        if (SceneObject* drag = p.pointerDrag.get())
            ExecuteEvents::Execute<IEndDragHandler>(drag,
                                                    [&](IEndDragHandler& h) { h.OnEndDrag(p); });
    // Cleared last, since the handlers above read these fields. Left set, they would carry this
    // press into the next one.
    p.eligibleForClick = false;
    p.pointerPress.reset();
    p.rawPointerPress.reset();
    p.pointerDrag.reset();
    p.dragging = false;
}
