/*
 * Turns the frame's draw list into screen rectangles of pressable things and label letters, then
 * looks for clashes among them, with the screen edges and with the trade buttons. Run drives it:
 * Collect gathers the elements and already reports overflowing text, since that is measured in
 * local units; Run then tests elements singly, in pairs and against projected trade buttons. Raw
 * findings pass through two reductions, first dropping those nested under another, then folding
 * numbered twins. Paths from PathOf tie these stages together, because both reductions compare
 * path strings.
 */
#include "content/pages/LayoutAudit.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <tuple>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/BaseRaycaster.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/TextGraphic.h"
#include "engine/ui/UiDrawList.h"
#include "game/trading/ButtonEntity.h"

namespace LayoutAudit {

namespace {

// Slivers thinner than this (pixels) are edges that touch, not overlaps.
constexpr float kSliver = 1.0f;

struct KindRow {
    Kind kind;
    const char* name;
    bool symmetric;  // a pair whose order means nothing
};
// A new Kind needs a row here. RowOf falls back to the first row, which would give the new kind
// the wrong name and treat it as symmetric.
constexpr KindRow kKinds[] = {
    {Kind::PressablesOverlap, "pressables overlap", true},
    {Kind::TextsOverlap, "texts overlap", true},
    {Kind::OffScreen, "off screen", false},
    {Kind::UnderBanner, "under the banner", false},
    {Kind::TextOverflows, "text overflows its rectangle", false},
    {Kind::CoversTradeButton, "covers a trade button", false},
    {Kind::TradeButtonOffScreen, "trade button off screen or under the banner", false},
};

const KindRow& RowOf(Kind kind) {
    for (const KindRow& r : kKinds)
        if (r.kind == kind) return r;
    return kKinds[0];
}

// Something on screen: where it is drawn (clipped to its scroll view) and what it is.
struct Element {
    const Graphic* graphic = nullptr;
    // For a pressable this is the object that handles the touch, which may be a parent of the
    // graphic; for a label it is the label's own.
    const Transform* transform = nullptr;
    Rect rect;  // screen pixels; for a label, the letters' extent
    bool pressable = false;
    bool text = false;
};

// Rectangles that are apart or only touch give an empty result. Spans 0 to 10 and 8 to 20 share 8
// to 10.
Rect Intersection(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return x1 > x0 && y1 > y0 ? Rect::MinMax(x0, y0, x1, y1) : Rect();
}

// The shared area must be more than one pixel in both directions, so neighbours sharing a strip
// 0.8 wide and 200 high do not count.
bool Overlap(const Rect& a, const Rect& b) {
    const Rect i = Intersection(a, b);
    return i.width > kSliver && i.height > kSliver;
}

std::string Describe(const Rect& r) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "[%.0f,%.0f %.0fx%.0f]", r.x, r.y, r.width, r.height);
    return buf;
}

// The object a touch on the graphic goes to: its own or its nearest parent's pointer handler (a
// button only while interactable), with every canvas group above letting raycasts through and a
// raycaster on its canvas; nullptr when a touch there does nothing.
const SceneObject* PressTarget(const Graphic& g) {
    if (!g.raycastTarget) return nullptr;
    SceneObject* o = g.gameObject();
    if (!CanvasGroup::AllowsRaycasts(o)) return nullptr;
    bool raycaster = false;
    // Looks at the graphic's own canvas and then straight at the root canvas. One enabled
    // raycaster on either is enough.
    for (const Canvas* c = g.canvas(); c && !raycaster;
         c = c->isRootCanvas() ? nullptr : c->rootCanvas())
        for (BaseRaycaster* r : c->gameObject()->GetComponents<BaseRaycaster>())
            raycaster = raycaster || r->isActiveAndEnabled();
    if (!raycaster) return nullptr;
    const SceneObject* target = nullptr;
    // The deepest of the three handlers wins. For a button inside a draggable list, the click
    // handler is found on the button and the drag handler on the list; the list is not below the
    // button, so the button stays the target.
    for (SceneObject* t : {ExecuteEvents::GetEventHandler<IPointerClickHandler>(o),
                           ExecuteEvents::GetEventHandler<IPointerDownHandler>(o),
                           ExecuteEvents::GetEventHandler<IBeginDragHandler>(o)})
        if (t && (!target || t->transform()->IsChildOf(target->transform()))) target = t;
    if (!target) return nullptr;
    // A disabled button ends the search with no target; the touch is not passed on to a handler
    // further out.
    if (const auto* b = target->GetComponent<Button>(); b && !b->IsInteractable()) return nullptr;
    return target;
}

// The letters' extent of a label in its local units (glyph squares less their distance-field
// padding; inline sprites whole); false when it shows nothing.
bool InkRect(const TextGraphic& text, const Rect& box, Rect& ink) {
    const std::vector<TextRun> runs = text.Runs();
    std::shared_ptr<Font> font = text.font ? text.font : Font::Default();
    if (!font) return false;
    const auto* rich = dynamic_cast<const RichText*>(&text);
    // Width over height of an inline sprite, so a 64 by 32 picture gives 2. Plain text, an index
    // out of range, a missing sprite or one without height gives a square.
    const auto aspect = [rich](int i) {
        if (!rich || i < 0 || i >= static_cast<int>(rich->spriteAsset.size())) return 1.0f;
        const Sprite* s = rich->spriteAsset[static_cast<size_t>(i)].get();
        return s && s->rect.height > 0 ? s->rect.width / s->rect.height : 1.0f;
    };
    const std::vector<TextQuad> quads =
        TextLayout::Build(*font, runs, box, text.alignment, text.lineSpacing, text.wrap, aspect);
    // The quads are not matched back to their spans, so the smallest size sets the padding for all
    // letters. With spans of 40 and 20 the padding of 20 is trimmed everywhere: larger letters
    // keep a little too much, and no letter is cut short.
    float smallest = text.fontSize;
    for (const TextRun& run : runs) smallest = std::min(smallest, run.size);
    bool any = false;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (const TextQuad& q : quads) {
        Rect r = q.rect;
        // Only letters are trimmed; a quad with a sprite index keeps its full square. A letter
        // quad that has no area left after trimming is ignored.
        if (q.sprite < 0) {
            // The square's distance-field padding scales with its span's size.
            const float pad = Font::kPadding * smallest / Font::kBakeSize;
            r = Rect::MinMax(r.xMin() + pad, r.yMin() + pad, r.xMax() - pad, r.yMax() - pad);
            if (r.width <= 0 || r.height <= 0) continue;
        }
        // The first kept quad sets the bounds. Starting from the zeros would stretch the extent to
        // the local origin.
        if (!any) {
            x0 = r.xMin(), y0 = r.yMin(), x1 = r.xMax(), y1 = r.yMax();
            any = true;
        } else {
            x0 = std::min(x0, r.xMin()), y0 = std::min(y0, r.yMin());
            x1 = std::max(x1, r.xMax()), y1 = std::max(y1, r.yMax());
        }
    }
    // Written even when nothing was found, so callers must test the result before using the
    // rectangle.
    ink = Rect::MinMax(x0, y0, x1, y1);
    return any;
}

// The screen area of the scroll view a graphic scrolls in (the whole screen when none).
Rect ClipOf(const Graphic& g, const Camera* cam, const Rect& screen) {
    // Starts at the parent and narrows the area with each enabled scroll view on the way up, so
    // nested views clip together. A view without a viewport clips to its own rectangle.
    Rect clip = screen;
    for (const Transform* p = g.transform()->parent(); p; p = p->parent())
        if (const auto* sr = p->gameObject()->GetComponent<ScrollRect>();
            sr && sr->isActiveAndEnabled()) {
            const RectTransform* view =
                sr->viewport ? sr->viewport.get() : static_cast<const RectTransform*>(p);
            clip = Intersection(clip, RectTransformUtility::ScreenBounds(*view, view->rect(), cam));
        }
    return clip;
}

// Returns the elements to compare and appends text overflow findings to out. Each element is
// either a label or a pressable, never both, and Run's totals rely on that.
std::vector<Element> Collect(Engine& engine, std::vector<Finding>& out) {
    const Rect screen(0, 0, static_cast<float>(engine.screenWidth()),
                      static_cast<float>(engine.screenHeight()));
    std::vector<Element> elements;
    // Handlers already recorded. A card whose frame and icon both lead to the same handler becomes
    // one element, which keeps it from clashing with itself.
    std::set<const SceneObject*> pressed;
    for (const CanvasDrawBatch& batch : CollectDrawList(engine)) {
        const Canvas* root = batch.canvas->rootCanvas();
        // The ad's and the overlay's own canvases cover the inset on purpose.
        if (root->ignoreBottomInset || root->renderMode == RenderMode::WorldSpace) continue;
        const Camera* cam = batch.canvas->eventCamera();
        for (const Graphic* g : batch.graphics) {
            if (!g->isActiveAndEnabled() || g->inheritedAlpha() <= 0.01f) continue;
            const RectTransform* rt = g->rectTransform();
            if (!rt) continue;
            Element e;
            e.graphic = g;
            e.transform = g->transform();
            const auto* text = dynamic_cast<const TextGraphic*>(g);
            if (text) {
                Rect ink;
                // The label's own colour matters here because unseen letters cannot be read.
                // Pressables get no such test, since a graphic with a transparent colour can still
                // take touches.
                if (g->color.a <= 0.01f || !InkRect(*text, rt->rect(), ink)) continue;
                const Rect r = rt->rect();
                // A tenth of a letter over: a glyph's overhang, not text that does not fit.
                const float tol = std::max(kSliver, 0.1f * text->fontSize);
                // A rectangle with no width or height sets no limit to overflow, so such labels
                // are only placed on screen.
                if (r.width > 0 && r.height > 0 &&
                    (ink.xMin() < r.xMin() - tol || ink.xMax() > r.xMax() + tol ||
                     ink.yMin() < r.yMin() - tol || ink.yMax() > r.yMax() + tol))
                    out.push_back({Kind::TextOverflows, PathOf(e.transform), "",
                                   "\"" + text->text + "\" at size " +
                                       std::to_string(static_cast<int>(text->fontSize)) +
                                       " needs " + Describe(ink) + " in " + Describe(r) +
                                       " (local units)"});
                // Uses the letters and not the label's box, so roomy boxes that cross without
                // their letters meeting are no overlap.
                e.rect = RectTransformUtility::ScreenBounds(*rt, ink, cam);
                e.text = true;
            } else {
                // A pressable is the whole of what its handler owns (a card, not only its icon).
                const SceneObject* target = PressTarget(*g);
                if (!target || !pressed.insert(target).second) continue;
                e.transform = target->transform();
                const auto* own = dynamic_cast<const RectTransform*>(e.transform);
                // The handler's own rectangle is preferred. When it has no area or is not a
                // RectTransform, the first graphic that led to the handler stands for it.
                e.rect = own && own->rect().width > 0 && own->rect().height > 0
                             ? RectTransformUtility::ScreenBounds(*own, own->rect(), cam)
                             : g->screenRect();
                e.pressable = true;
            }
            if (e.rect.width < kSliver || e.rect.height < kSliver) continue;  // scaled away
            const Rect clip = ClipOf(*g, cam, screen);
            // Only elements inside a clipping scroll view are cut. The others keep their full
            // rectangle, because cutting them to the screen would hide the very overhang that Run
            // reports as off screen.
            if (clip != screen) {
                e.rect = Intersection(e.rect, clip);
                if (e.rect.width < kSliver || e.rect.height < kSliver) continue;  // scrolled away
            }
            elements.push_back(e);
        }
    }
    return elements;
}

// True when either object lies below the other. A button placed on a pressable card overlaps it by
// design, so such pairs are left out.
bool Related(const Transform* a, const Transform* b) {
    return a->IsChildOf(b) || b->IsChildOf(a);
}

// Screen bounds of a trade button's cap as the main camera shows it.
bool Projection(const ButtonEntity& b, const Camera& cam, Rect& out) {
    if (!b.m_cap || !b.m_cap->gameObject()->activeInHierarchy()) return false;
    const Bounds box = b.m_cap->bounds();
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (float x : {-1.0f, 1.0f})
        for (float y : {-1.0f, 1.0f})
            for (float z : {-1.0f, 1.0f}) {
                const Vector3 p =
                    cam.WorldToScreenPoint(box.center + box.extents * Vector3(x, y, z));
                x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
                x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
            }
    out = Rect::MinMax(x0, y0, x1, y1);
    return true;
}

}  // namespace

const char* KindName(Kind kind) {
    return RowOf(kind).name;
}

// Gives five numbers per graphic in draw order, so two frames can be compared as plain vectors; a
// graphic that appears or goes changes the length. Unlike Collect, it also keeps graphics that are
// faded out.
std::vector<float> Snapshot(Engine& engine) {
    std::vector<float> out;
    for (const CanvasDrawBatch& batch : CollectDrawList(engine))
        for (const Graphic* g : batch.graphics) {
            // An x of 10.1 and one of 10.2 both become 20 and compare equal, while 10.4 becomes
            // 21.
            const Rect r = g->screenRect();
            // Half-pixel steps: a screen that moves by less has settled.
            for (float v : {r.x, r.y, r.width, r.height}) out.push_back(std::round(v * 2.0f));
            // Opacity counts in steps of 0.02, so a fade still under way shows up even when
            // nothing moves.
            out.push_back(std::round(g->inheritedAlpha() * 50.0f));
        }
    return out;
}

// Builds the path from the root down; a null transform gives an empty string. With siblings Cell1
// to Cell9, the object List/Cell3/Card7 becomes "List/Cell#/Card#", while a lone UIShop2 keeps its
// number.
std::string PathOf(const Transform* t) {
    std::vector<const Transform*> chain;
    for (; t; t = t->parent()) chain.insert(chain.begin(), t);
    std::string path;
    bool twin = false;  // below a numbered twin, every number is one of many
    for (const Transform* link : chain) {
        const std::string& name = link->gameObject()->name();
        const std::string folded = Folded(name);
        // Once a twin is found the flag stays set and the search is skipped for all links below.
        // Siblings with exactly the same name count as twins too.
        if (const Transform* p = link->parent())
            for (size_t i = 0; !twin && i < p->childCount(); ++i) {
                const Transform* sibling = p->GetChild(i);
                twin = sibling != link && Folded(sibling->gameObject()->name()) == folded;
            }
        path += (path.empty() ? "" : "/") + (twin ? folded : name);
    }
    return path;
}

// "Row7" and "Row12" both become "Row#", since further digits after a '#' add nothing. The cast is
// needed because isdigit is undefined for negative char values.
std::string Folded(const std::string& name) {
    std::string out;
    for (char c : name)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            out += c;
        else if (out.empty() || out.back() != '#')
            out += '#';
    return out;
}

// Works on the frame as it stands and does not step the engine, so the screen should have settled
// before the call.
Report Run(Engine& engine, const Options& options) {
    Report report;
    std::vector<Finding> raw;
    const std::vector<Element> elements = Collect(engine, raw);
    const float w = static_cast<float>(engine.screenWidth());
    const float h = static_cast<float>(engine.screenHeight());
    const float inset = static_cast<float>(Canvas::BottomInset());

    for (size_t i = 0; i < elements.size(); ++i) {
        const Element& e = elements[i];
        const std::string path = PathOf(e.transform);
        // An element gets at most one of these two findings, with the screen edge tested first.
        // With an inset of 100, a bottom edge at 98 counts as under the banner and one at 99.5
        // does not.
        if (e.rect.xMin() < -kSliver || e.rect.yMin() < -kSliver || e.rect.xMax() > w + kSliver ||
            e.rect.yMax() > h + kSliver)
            raw.push_back({Kind::OffScreen, path, "", Describe(e.rect)});
        else if (inset > 0 && e.rect.yMin() < inset - kSliver)
            raw.push_back({Kind::UnderBanner, path, "",
                           Describe(e.rect) + " below " + std::to_string(static_cast<int>(inset))});
        // Starting after i visits each pair once and never compares an element with itself.
        for (size_t j = i + 1; j < elements.size(); ++j) {
            const Element& o = elements[j];
            if (Related(e.transform, o.transform) || !Overlap(e.rect, o.rect)) continue;
            // Only like is compared with like. A label crossing a pressable is no finding, as
            // buttons normally carry labels.
            if (e.pressable && o.pressable)
                raw.push_back({Kind::PressablesOverlap, path, PathOf(o.transform),
                               Describe(e.rect) + " and " + Describe(o.rect)});
            else if (e.text && o.text)
                raw.push_back({Kind::TextsOverlap, path, PathOf(o.transform),
                               Describe(e.rect) + " and " + Describe(o.rect)});
        }
    }

    const Camera* cam = Camera::main();
    if (options.tradeButtons && cam)
        for (ButtonEntity* b : engine.FindObjectsOfType<ButtonEntity>()) {
            Rect p;
            if (!Projection(*b, *cam, p)) continue;
            // Counts the buttons that could be projected, faulty or not, so a caller can tell a
            // clean desk from one where nothing was looked at.
            ++report.tradeButtons;
            const std::string path = PathOf(b->transform());
            // No pixel of slack is given here, unlike for the canvas elements. With no banner the
            // inset is zero and the same test covers the bottom edge.
            if (p.xMin() < 0 || p.yMin() < inset || p.xMax() > w || p.yMax() > h)
                raw.push_back({Kind::TradeButtonOffScreen, path, "", Describe(p)});
            for (const Element& e : elements)
                if (Overlap(e.rect, p))
                    raw.push_back({Kind::CoversTradeButton, PathOf(e.transform), path,
                                   Describe(e.rect) + " over " + Describe(p)});
        }

    // What lies inside something already reported for the same fault says nothing new.
    const auto inside = [&raw](const Finding& f) {
        if (RowOf(f.kind).symmetric) return false;
        for (const Finding& o : raw)
            if (o.kind == f.kind && o.b == f.b && f.a.size() > o.a.size() &&
                f.a.compare(0, o.a.size(), o.a) == 0 && f.a[o.a.size()] == '/')
                return true;
        return false;
    };
    // Copies into a second list because inside searches raw for each finding; removing entries on
    // the way would change later answers.
    std::vector<Finding> outermost;
    for (const Finding& f : raw)
        if (!inside(f)) outermost.push_back(f);

    // Fold the numbered twins (grid cells, list rows) into one finding each.
    std::map<std::tuple<Kind, std::string, std::string>, Finding> folded;
    for (Finding& f : outermost) {
        // Puts the two paths in a fixed order, so the pairs A with B and B with A share one key.
        if (RowOf(f.kind).symmetric && f.b < f.a) std::swap(f.a, f.b);
        // The first finding of a key keeps its rectangles as the detail, and later ones only raise
        // the count. Three grid cells with the same overflow give one finding with a count of 3.
        auto [it, added] = folded.try_emplace({f.kind, f.a, f.b}, f);
        if (!added) ++it->second.count;
    }
    // The map's key order gives the report its sorting: by kind as declared in the enum, then by
    // the two paths.
    for (auto& [key, f] : folded) report.findings.push_back(f);
    for (const Element& e : elements) (e.pressable ? report.pressables : report.texts) += 1;
    return report;
}

}  // namespace LayoutAudit
