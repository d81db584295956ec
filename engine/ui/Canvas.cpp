/*
 * Lays root canvases out on the screen, numbers graphics in drawing order and sorts the canvases
 * themselves. UpdateLayout() runs on creation, on enabling, on each frame and again from
 * CanvasesInDrawOrder(), and works out m_scaleFactor, which nested canvases read from their root.
 * Enabled canvases sit as raw pointers in the engine's list, and graphics as raw pointers in
 * m_graphics, so both must be taken out before they go. Depths are worked out lazily: Register()
 * and Unregister() only mark them stale, and EnsureDepths() rebuilds them.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Mathf.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace {
// Pixels along the bottom of the screen that the engine's root canvases leave free.
struct BottomInsetService {
    int pixels = 0;
};

int InsetOf(const Engine& engine) {
    const BottomInsetService* inset = engine.TryService<BottomInsetService>();
    return inset ? inset->pixels : 0;
}
}  // namespace

int Canvas::BottomInset() {
    return InsetOf(Engine::Get());
}

void Canvas::SetBottomInset(int pixels) {
    Engine::Get().Service<BottomInsetService>().pixels = std::max(0, pixels);
}

// Graphics can outlive their canvas: each is left unregistered, without a canvas and at depth -1,
// so none keeps pointing here.
Canvas::~Canvas() {
    if (gameObject()) std::erase(engine().ui().canvases, this);
    for (Graphic* g : m_graphics) {
        g->m_registered = false;
        g->m_canvas.reset();
        g->m_depth = -1;
    }
}

void Canvas::OnCreate() {
    UpdateLayout();
}

void Canvas::OnEnable() {
    EngineUi& ui = engine().ui();
    // Every enabling takes a new number, so a canvas switched off and on again moves above others
    // of equal order.
    m_enableSeq = ++ui.canvasEnableCount;
    if (std::find(ui.canvases.begin(), ui.canvases.end(), this) == ui.canvases.end())
        ui.canvases.push_back(this);
    UpdateLayout();
}

void Canvas::OnDisable() {
    std::erase(engine().ui().canvases, this);
}

void Canvas::OnFrame() {
    UpdateLayout();
}

int Canvas::sortingOrder() const {
    if (overrideSorting || isRootCanvas()) return m_sortingOrder;
    return rootCanvas()->m_sortingOrder;
}

void Canvas::SetSortingOrder(int order) {
    // Clamping comes before the cast: 40000 becomes 32767, where the bare cast would wrap to
    // -25536.
    m_sortingOrder = static_cast<int16_t>(Mathf::Clamp(order, -32768, 32767));
}

bool Canvas::isRootCanvas() const {
    const SceneObject* p = gameObject()->Parent();
    return !p || !p->GetComponentInParent<Canvas>(true);
}

Canvas* Canvas::rootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    for (const SceneObject* o = gameObject()->Parent(); o; o = o->Parent())
        if (Canvas* c = o->GetComponent<Canvas>()) root = c;
    return root;
}

float Canvas::scaleFactor() const {
    return isRootCanvas() ? m_scaleFactor : rootCanvas()->m_scaleFactor;
}

RectTransform* Canvas::rectTransform() const {
    return Component::As<RectTransform>(transform());
}

Camera* Canvas::eventCamera() const {
    const Canvas* root = rootCanvas();
    switch (root->renderMode) {
        case RenderMode::ScreenSpaceOverlay:
            return nullptr;
        case RenderMode::ScreenSpaceCamera:
            return root->worldCamera.get();
        case RenderMode::WorldSpace:
        default:
            return root->worldCamera ? root->worldCamera.get() : Camera::main();
    }
}

void Canvas::UpdateLayout() {
    if (!isRootCanvas() || renderMode == RenderMode::WorldSpace) return;
    RectTransform* rt = rectTransform();
    if (!rt) return;
    // At least one pixel each way, and the inset below stops at h - 1, so area is never under 1
    // and h can be divided by.
    const int w = std::max(1, engine().screenWidth()), h = std::max(1, engine().screenHeight());
    // The canvas covers the screen above the bottom inset: a layout that fits the screen fits
    // the part left to it.
    const int inset = ignoreBottomInset ? 0 : std::min(InsetOf(engine()), h - 1);
    const int area = h - inset;
    const CanvasScaler* scaler = GetComponent<CanvasScaler>();
    m_scaleFactor = scaler ? scaler->ScaleFactorFor(w, area) : 1.0f;
    if (m_scaleFactor <= 0.0f) m_scaleFactor = 1.0f;

    // The root rectangle is sized by itself, not by anything above it.
    if (rt->anchorMin() != Vector2(0.5f) || rt->anchorMax() != Vector2(0.5f))
        rt->SetAnchors(Vector2(0.5f), Vector2(0.5f));
    if (rt->pivot() != Vector2(0.5f)) rt->SetPivot(Vector2(0.5f));
    rt->SetSizeDelta(Vector2(w / m_scaleFactor, area / m_scaleFactor));

    // On a 1080 x 1920 screen with an inset of 120, area is 1800 and the centre lies at (540,
    // 1020); at a scale of 0.5 the rectangle measures 2160 x 3600 units.
    Vector3 pos(w * 0.5f, inset + area * 0.5f, 0.0f);
    Quaternion rot(1.0f, 0.0f, 0.0f, 0.0f);
    float worldScale = m_scaleFactor;
    const Camera* cam = renderMode == RenderMode::ScreenSpaceCamera ? worldCamera.get() : nullptr;
    if (cam) {
        // A plane that fills the camera's view at planeDistance.
        const float d = planeDistance;
        // Height of the view at distance d: 60 degrees at 100 give about 115.5 units, or 0.06 per
        // pixel on 1920 rows. The free area's centre is half the inset above the view's centre, so
        // an inset of 120 raises the plane by 60 pixels, about 3.6 units.
        const float worldHeight = 2.0f * d * std::tan(cam->fieldOfView * Mathf::Deg2Rad * 0.5f);
        rot = cam->transform()->rotation();
        pos = cam->transform()->position() +
              rot * Vector3(0.0f, 0.5f * inset * worldHeight / static_cast<float>(h), d);
        worldScale = m_scaleFactor * worldHeight / static_cast<float>(h);
    }
    rt->SetPosition(pos);
    rt->SetRotation(rot);
    const Vector3 parentScale = rt->parent() ? rt->parent()->lossyScale() : Vector3(1.0f);
    rt->SetLocalScale(Vector3(worldScale) / parentScale);
}

void Canvas::Register(Graphic* g) {
    if (std::find(m_graphics.begin(), m_graphics.end(), g) == m_graphics.end())
        m_graphics.push_back(g);
    g->m_canvas = this;
    g->m_registered = true;
    m_depthsDirty = true;
}

void Canvas::Unregister(Graphic* g) {
    std::erase(m_graphics, g);
    g->m_registered = false;
    g->m_depth = -1;
    m_depthsDirty = true;
}

void Canvas::EnsureDepths() {
    // Depths follow the tree: rebuilt only after graphics came or went, or the hierarchy
    // (activity, parents, child order, enabled components) changed.
    const uint64_t version = engine().hierarchyVersion();
    if (!m_depthsDirty && m_depthVersion == version) return;
    m_depthsDirty = false;
    m_depthVersion = version;
    // Graphics the walk skips, being disabled or under an inactive object, stay at -1.
    for (Graphic* g : m_graphics) g->m_depth = -1;
    int next = 0;
    std::vector<const SceneObject*> stack{gameObject()};
    while (!stack.empty()) {
        const SceneObject* o = stack.back();
        stack.pop_back();
        if (!o->activeInHierarchy()) continue;
        if (o != gameObject() && o->GetComponent<Canvas>())
            continue;  // a nested canvas orders its own
        for (Graphic* g : o->GetComponents<Graphic>()) {
            if (!g->enabled()) continue;
            if (g->m_canvas.get() != this) {  // moved here from another canvas since it registered
                if (Canvas* old = g->m_canvas.get()) old->Unregister(g);
                Register(g);
                // Register() marked the depths stale, but this walk is numbering g already; left
                // set, the flag would force a second rebuild.
                m_depthsDirty = false;
            }
            g->m_depth = next++;
        }
        // Children are pushed last to first so that the first is popped first: with one graphic
        // each, a root with children A (holding A1) and B gets root 0, A 1, A1 2, B 3.
        for (size_t i = o->ChildCount(); i-- > 0;) stack.push_back(o->Child(i));
    }
}

std::vector<Canvas*> Canvas::CanvasesInDrawOrder(Engine& engine) {
    std::vector<Canvas*> out;
    for (Canvas* c : engine.ui().canvases)
        if (c->isActiveAndEnabled()) out.push_back(c);
    for (Canvas* c : out) c->UpdateLayout();
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        const bool ao = a->rootCanvas()->renderMode == RenderMode::ScreenSpaceOverlay;
        const bool bo = b->rootCanvas()->renderMode == RenderMode::ScreenSpaceOverlay;
        if (ao != bo) return !ao;
        // A nested canvas without overrideSorting ties with its root here, so the order of
        // enabling decides between them.
        if (a->sortingOrder() != b->sortingOrder()) return a->sortingOrder() < b->sortingOrder();
        return a->m_enableSeq < b->m_enableSeq;
    });
    for (size_t i = 0; i < out.size(); ++i) out[i]->m_renderOrder = static_cast<int>(i);
    return out;
}
