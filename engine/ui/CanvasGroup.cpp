/*
 * Answers what the groups on and above an object say about opacity, pointer hits and interaction
 * by walking from that object up through its parents. The flag setters report a hierarchy change,
 * but only when the value differs, because callers such as Button keep an answer per hierarchy
 * version. alpha gives no such notice; GroupAlpha() multiplies it afresh on each call.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

void CanvasGroup::SetBlocksRaycasts(bool on) {
    if (m_blocksRaycasts == on) return;
    m_blocksRaycasts = on;
    if (gameObject()) engine().HierarchyChanged();
}

void CanvasGroup::SetInteractable(bool on) {
    if (m_interactable == on) return;
    m_interactable = on;
    if (gameObject()) engine().HierarchyChanged();
}

void CanvasGroup::SetIgnoreParentGroups(bool on) {
    if (m_ignoreParentGroups == on) return;
    m_ignoreParentGroups = on;
    if (gameObject()) engine().HierarchyChanged();
}

namespace {
// Visits the enabled groups from obj upwards until one ignores its parents; f returns false to
// stop. Buttons ask every frame, so this allocates nothing.
template <class F>
void WalkGroups(const SceneObject* obj, F&& f) {
    for (const SceneObject* o = obj; o; o = o->Parent()) {
        bool stop = false;
        for (const auto& c : o->Components()) {
            CanvasGroup* g = Component::As<CanvasGroup>(c.get());
            if (!g || !g->enabled()) continue;
            if (!f(*g)) return;
            // Only noted here, not acted on yet: other groups on the same object still count,
            // whichever comes first.
            stop = stop || g->ignoreParentGroups();
        }
        if (stop) return;
    }
}
}  // namespace

float CanvasGroup::GroupAlpha(const SceneObject* obj) {
    float a = 1.0f;
    WalkGroups(obj, [&](const CanvasGroup& g) {
        a *= g.alpha;
        return true;
    });
    return a;
}

bool CanvasGroup::AllowsRaycasts(const SceneObject* obj) {
    bool ok = true;
    WalkGroups(obj, [&](const CanvasGroup& g) {
        // The first group that says no ends the walk; with no enabled group the answer stays true.
        ok = g.blocksRaycasts();
        return ok;
    });
    return ok;
}

bool CanvasGroup::AllowsInteraction(const SceneObject* obj) {
    bool ok = true;
    WalkGroups(obj, [&](const CanvasGroup& g) {
        ok = g.interactable();
        return ok;
    });
    return ok;
}
