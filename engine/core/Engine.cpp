#include "engine/core/Engine.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/Component.h"
#include "engine/core/EngineChecks.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/UiDrawList.h"

namespace {
Engine* g_current = nullptr;
}  // namespace

Engine::Engine(EngineOptions options)
    : m_options(std::move(options)),
      m_previous(g_current),
      m_random(m_options.seed),
      m_resources(m_options.resourceRoot),
      m_physics(std::make_unique<NullPhysicsWorld>()),
      m_renderer(std::make_unique<NullRenderer>()),
      m_audio(std::make_unique<NullAudioOutput>()),
      m_platform(std::make_unique<HeadlessPlatform>()),
      m_screenWidth(m_options.screenWidth),
      m_screenHeight(m_options.screenHeight) {
    g_current = this;
    m_log.SetEchoInfo(m_options.echoInfo);
    m_prefs = std::make_unique<PrefStore>(m_options.prefsPath);
    m_scenes = std::make_unique<SceneManager>(*this);
}

Engine::~Engine() {
    // The shortcuts would reach the wrong engine while this one shuts down, and the one made
    // before it would come back as current while a newer one still runs.
    DW_ASSERT(
        g_current == this,
        "an engine was destroyed while another one was current: destroy engines newest first, "
        "outside a frame");
    // Quit, unload and destroy hooks may use the static shortcuts, so this engine is made current
    // while they run. The queue is run after the unload to take what those hooks asked to destroy.
    Engine* outer = g_current;
    g_current = this;
    Quit();
    m_scenes->UnloadAll();
    RunDestroyQueue();
    m_scenes.reset();
    m_services.Clear();
    // Unlink this engine wherever it sits, so no one is left pointing at it.
    if (outer == this) {
        g_current = m_previous;
    } else {
        g_current = outer;
        // With engines A, B and C made in that order, destroying B while C is current changes C's
        // link from B to A.
        for (Engine* e = outer; e; e = e->m_previous)
            if (e->m_previous == this) e->m_previous = m_previous;
    }
}

Engine& Engine::Get() {
    DW_ASSERT(g_current,
              "no engine is running: make an Engine before using Time, Random, Prefs or another "
              "shortcut");
    if (!g_current) std::abort();  // there is nothing to hand back
    return *g_current;
}

bool Engine::HasCurrent() {
    return g_current != nullptr;
}

// ---- lifecycle -------------------------------------------------------------------------------

void Engine::OnAttached(Component* c) {
    c->m_registryIndex = m_registry.size();
    m_registry.push_back(c);
    const auto join = [c](std::vector<Component*>& list, size_t Component::*index, unsigned hook) {
        if (!(c->m_hooks & hook)) return;
        c->*index = list.size();
        list.push_back(c);
    };
    join(m_inputList, &Component::m_inputIndex, Component::kInputHook);
    join(m_frameList, &Component::m_frameIndex, Component::kFrameHook);
    join(m_lateList, &Component::m_lateIndex, Component::kLateHook);
    join(m_guiList, &Component::m_guiIndex, Component::kGuiHook);
    if (!c->gameObject()->activeInHierarchy()) return;  // created when first activated
    if (m_batchDepth > 0)
        m_createQueue.emplace_back(c);
    else
        Create(c);
}

void Engine::EndBatch() {
    // With two nested batches the inner close leaves the depth at 1 and returns, so the outer one
    // runs the queue.
    if (--m_batchDepth > 0) return;
    // Creation hooks may open batches of their own and add to the queue: walk by index.
    for (size_t i = 0; i < m_createQueue.size(); ++i) {
        // A hook that closes its own batch brings the depth back to 0 and walks the whole queue
        // itself. Create passes over the components already made, and the clear then ends this
        // outer loop.
        Component* c = m_createQueue[i].get();
        if (c && c->gameObject()->activeInHierarchy()) Create(c);
    }
    m_createQueue.clear();
}

void Engine::Create(Component* c) {
    // A component can be queued more than once, and this check makes the later entries harmless.
    if (c->m_created || c->m_destroyRequested) return;
    if (m_batchDepth > 0) {
        m_createQueue.emplace_back(c);
        return;
    }
    // Set before the hook, so that a SetEnabled call inside OnCreate leads to Enable and not to a
    // second creation.
    c->m_created = true;
    c->OnCreate();
    // OnCreate runs even for a disabled component. The state is read after it because the hook may
    // have changed it.
    if (c->m_enabled && c->gameObject()->activeInHierarchy()) Enable(c);
}

void Engine::Enable(Component* c) {
    if (!c->m_created || c->m_enabledCalled) return;
    // Set before OnEnable, so a component that disables itself in that hook still gets its
    // matching OnDisable.
    c->m_enabledCalled = true;
    // Queued here so the start phase walks only what is waiting, not every component made.
    if (!c->m_started && !c->m_startQueued) {
        c->m_startQueued = true;
        m_pendingStart.emplace_back(c);
    }
    c->OnEnable();
}

void Engine::Disable(Component* c) {
    if (!c->m_enabledCalled) return;
    c->m_enabledCalled = false;
    c->OnDisable();
}

void Engine::Unregister(Component* c) {
    const auto leave = [this, c](std::vector<Component*>& list, size_t Component::*index) {
        if (c->*index < list.size() && list[c->*index] == c) {
            list[c->*index] = nullptr;
            m_registryDirty = true;
        }
        c->*index = static_cast<size_t>(-1);
    };
    leave(m_registry, &Component::m_registryIndex);
    leave(m_inputList, &Component::m_inputIndex);
    leave(m_frameList, &Component::m_frameIndex);
    leave(m_lateList, &Component::m_lateIndex);
    leave(m_guiList, &Component::m_guiIndex);
}

void Engine::Compact(std::vector<Component*>& list, size_t Component::*index) {
    std::erase(list, nullptr);
    // Order is kept but places move: in [A, null, C], C goes from index 2 to 1 and must be told.
    for (size_t i = 0; i < list.size(); ++i) list[i]->*index = i;
}

void Engine::CompactRegistry() {
    if (!m_registryDirty) return;
    Compact(m_registry, &Component::m_registryIndex);
    Compact(m_inputList, &Component::m_inputIndex);
    Compact(m_frameList, &Component::m_frameIndex);
    Compact(m_lateList, &Component::m_lateIndex);
    Compact(m_guiList, &Component::m_guiIndex);
    m_registryDirty = false;
}

std::array<size_t, 4> Engine::hookCounts() const {
    const auto live = [](const std::vector<Component*>& list) {
        return static_cast<size_t>(
            std::count_if(list.begin(), list.end(), [](Component* c) { return c; }));
    };
    return {live(m_frameList), live(m_lateList), live(m_guiList), live(m_inputList)};
}

// ---- objects ---------------------------------------------------------------------------------

SceneObject* Engine::CreateObject(const std::string& name) {
    Scene* s = m_scenes->GetActiveScene();
    return (s ? *s : m_scenes->persistent()).CreateObject(name);
}

void Engine::Destroy(SceneObject* obj) {
    if (!obj || obj->m_destroyRequested) return;
    obj->m_destroyRequested = true;
    m_destroyObjects.emplace_back(obj);
}

void Engine::Destroy(Component* c) {
    if (!c || c->m_destroyRequested) return;
    if (c == c->gameObject()->transform()) {  // a transform goes only with its object
        Destroy(c->gameObject());
        return;
    }
    c->m_destroyRequested = true;
    m_destroyComponents.emplace_back(c);
}

void Engine::DestroyComponentNow(Component* c) {
    // OnDisable comes before OnDestroy, and a component that was never created gets neither. The
    // caller frees it afterwards.
    Disable(c);
    if (c->m_created) c->OnDestroy();
    m_routines.StopAll(c);
    Unregister(c);
}

void Engine::DestroyNow(SceneObject* root) {
    if (!root) return;
    // Lists parents before children: a root R with children A and B, and C under A, gives R, A, B,
    // C. Freeing in reverse goes C, B, A, R.
    std::vector<SceneObject*> subtree{root};
    for (size_t i = 0; i < subtree.size(); ++i)
        for (size_t k = 0; k < subtree[i]->ChildCount(); ++k)
            subtree.push_back(subtree[i]->Child(k));
    // Hooks may free some of these objects first, so the freeing loop goes through references and
    // skips the empty ones.
    std::vector<Ref<SceneObject>> alive(subtree.begin(), subtree.end());
    // Marks the whole subtree before any hook runs, so a Destroy call on one of its objects from a
    // hook is ignored.
    for (SceneObject* o : subtree) o->m_destroyRequested = true;
    // The whole subtree is disabled before the first OnDestroy runs in it.
    for (SceneObject* o : subtree)
        for (const auto& c : o->m_components) Disable(c.get());
    for (SceneObject* o : subtree)
        for (const auto& c : o->m_components) {
            if (c->m_created) c->OnDestroy();
            c->m_created = false;  // no hook runs twice
            m_routines.StopAll(c.get());
            Unregister(c.get());
        }
    root->transform()->Detach();
    // Free children before parents so no transform points at a freed one.
    for (auto it = alive.rbegin(); it != alive.rend(); ++it) {
        SceneObject* o = it->get();
        if (!o) continue;
        for (auto& up : o->m_scene->m_objects)
            if (up.get() == o) {
                up.reset();
                break;
            }
    }
    for (Scene* s : m_scenes->AllScenes()) s->Compact();
}

void Engine::RunDestroyQueue() {
    // Destroy hooks may destroy more; keep going until nothing is queued.
    while (!m_destroyObjects.empty() || !m_destroyComponents.empty()) {
        auto comps = std::move(m_destroyComponents);
        m_destroyComponents.clear();
        for (auto& ref : comps) {
            Component* c = ref.get();
            if (!c) continue;
            DestroyComponentNow(c);
            HierarchyChanged();
            auto& list = c->gameObject()->m_components;
            std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
        }
        auto objs = std::move(m_destroyObjects);
        m_destroyObjects.clear();
        for (auto& ref : objs) DestroyNow(ref.get());
    }
}

SceneObject* Engine::FindObject(const std::string& name) const {
    for (Scene* s : m_scenes->AllScenes())
        for (const auto& o : s->Objects())
            if (o && !o->destroyRequested() && o->name() == name) return o.get();
    return nullptr;
}

// ---- the frame -------------------------------------------------------------------------------

void Engine::RunStartPhase() {
    // Components enabled during this phase start in it too: walk by index. One disabled again
    // before its start leaves the queue and joins it anew when next enabled.
    for (size_t i = 0; i < m_pendingStart.size(); ++i) {
        Component* c = m_pendingStart[i].get();
        if (!c) continue;
        // Cleared even when the start is skipped, or Enable would not queue the component again.
        c->m_startQueued = false;
        if (c->m_started || !c->m_enabledCalled) continue;
        c->m_started = true;
        c->OnStart();
    }
    m_pendingStart.clear();
}

void Engine::RunHookPass(unsigned hook) {
    std::vector<Component*>& list = hook == Component::kInputHook   ? m_inputList
                                    : hook == Component::kFrameHook ? m_frameList
                                    : hook == Component::kLateHook  ? m_lateList
                                                                    : m_guiList;
    // Components added during the pass wait for their start: only walk what existed before.
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (!c || !c->m_started || !c->m_enabledCalled) continue;
        if (hook == Component::kInputHook)
            c->OnInput();
        else if (hook == Component::kFrameHook)
            c->OnFrame();
        else if (hook == Component::kLateHook)
            c->OnLateFrame();
        else
            c->OnGui();
    }
}

void Engine::Step(double dt) {
    Engine* outer = g_current;
    g_current = this;
    m_clock.BeginFrame(dt);
    m_input.BeginFrame();

    // Fixed physics steps for the game time that passed; contacts are delivered after each.
    m_fixedAccumulator += m_clock.deltaTime();
    const double fixed = m_clock.fixedDeltaTime();
    int steps = 0;
    while (m_fixedAccumulator + 1e-7 >= fixed && steps < 8) {
        m_physics->Step(static_cast<float>(fixed));
        m_physics->DispatchContacts();
        m_fixedAccumulator -= fixed;
        ++steps;
    }
    if (steps == 8) m_fixedAccumulator = 0;  // a long stall: drop the backlog instead of spiralling
    m_touches.Dispatch(m_input, *m_physics);

    RunStartPhase();
    RunHookPass(Component::kInputHook);
    RunHookPass(Component::kFrameHook);
    m_routines.RunFramePhase();
    RunHookPass(Component::kLateHook);
    RunHookPass(Component::kGuiHook);
    m_audio->Update();
    // Headless frames skip collecting what nobody would see. With drawing off, the interface is
    // collected as it stands now and the frame drawn from it only if it is read back.
    if (m_renderer->Draws()) {
        auto ui = std::make_shared<const UiDrawList>(BuildUiDrawList(*this));
        if (m_drawing)
            Draw(*ui);
        else
            m_renderer->DrawLater(*this, *ui, [this, ui] { Draw(*ui); });
    }
    m_routines.RunEndOfFramePhase();
    RunDestroyQueue();
    m_scenes->ProcessPending();
    RunDestroyQueue();
    CompactRegistry();
#if DW_VALIDATE
    EngineChecks::Enforce(*this);
#endif
    for (auto& hook : m_frameEndHooks) hook();
    g_current = outer;
}

void Engine::Draw(const UiDrawList& ui) {
    Engine* outer = g_current;  // a frame read back later is drawn as this engine's
    g_current = this;
    m_renderer->Render(*this, ui);
    g_current = outer;
}

void Engine::SendPause(bool paused) {
    // The size is read once, so components added by a pause hook are not told. Disabled components
    // on active objects are.
    const size_t n = m_registry.size();
    for (size_t i = 0; i < n; ++i)
        if (Component* c = m_registry[i]; c && c->m_created && c->gameObject()->activeInHierarchy())
            c->OnPause(paused);
}

void Engine::Quit() {
    m_quitRequested = true;
    if (m_quitSent) return;
    // Set before the hooks, so an OnQuit that calls Quit doesn't send them again. The destructor's
    // call does nothing more if the hooks were already sent.
    m_quitSent = true;
    const size_t n = m_registry.size();
    for (size_t i = 0; i < n; ++i)
        if (Component* c = m_registry[i]; c && c->m_created) c->OnQuit();
}
