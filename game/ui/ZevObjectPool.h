#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ui/ObjectTemplate.h"

class SceneObject;
class Transform;

/// Ready-made, inactive copies of one template kept as children of the pool's object, handed
/// out instead of building and destroying objects during play.
/// Auto-return mode (the default): a copy stays listed and counts as free while inactive; the
/// caller activates what it gets and deactivates it when done. Manual mode: a copy leaves the
/// list when handed out and comes back through Return.
class ZevObjectPool : public Component {
    DW_COMPONENT(ZevObjectPool, Component)
public:
    /// What the pool copies.
    ObjectTemplate m_prefab;
    /// The pool's target size.
    int m_count = 0;
    /// Copies added when the pool runs dry.
    int m_step = 5;
    /// Auto-return mode.
    bool m_autoReturn = true;
    /// In auto-return mode, hand out the first copy again instead of growing when none is free.
    bool m_visual = false;
    /// The copies the pool holds.
    std::vector<Ref<SceneObject>> m_list;

    /// Lists the copies saved under the pool's object.
    void OnCreate() override;

    /// A new object named after the template + "Pool", under par when given, brought to count.
    static ZevObjectPool* CreatePool(const ObjectTemplate& prefab, int count, Transform* par,
                                     bool editor);
    /// Brings the pool to size afresh (SetUpPool(true)).
    void CreatePool() { SetUpPool(true); }
    /// Brings the pool to m_count copies; with editor, every child is rebuilt and removals are
    /// immediate.
    void SetUpPool(bool editor);
    /// Takes a template and makes count copies of it.
    void SetUpPool(const ObjectTemplate& prefab, int count);

    /// A copy to use, or nullptr from a manual pool that is empty and may not grow.
    SceneObject* Get();
    /// Takes a copy back (manual mode only): kept while the pool is short of m_count,
    /// destroyed otherwise.
    void Return(SceneObject* obj);

    /// Makes count more copies; with bAdd the target size grows by as many.
    void CreateMore(int count, bool bAdd);
    /// Sets the target size and removes copies from the front beyond it (all with clear),
    /// then makes up the difference.
    void ResetPool(int count, bool clear);
    /// Deactivates every listed copy.
    void DisableAll();

private:
    SceneObject* MakeCopy();
    void Adopt(SceneObject* copy);
    void Discard(SceneObject* obj, bool now);
    void ListChildren();
};
