#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/RadiusRaycastHandler.h"
#include "game/ui/RadiusRaycaster.h"
#include "game/ui/RadiusTouchUI.h"

namespace {

// Five enabled page canvases of 60 graphics each (a 6 x 10 grid of 150 x 150 cells over the
// 1080 x 1920 screen, every other one a button with a touch radius), as a busy screen stack.
struct UiScene {
    Engine engine;
    EventSystem* events = nullptr;

    UiScene() : engine(Options()) {
        engine.log().SetEnabled(false);
        engine.scenes().Register("Bench", [this](Scene& s) { Build(s); });
        engine.scenes().LoadNow("Bench");
        engine.Step(1.0 / 60.0);
    }
    static EngineOptions Options() {
        EngineOptions o;
        o.prefsPath = ":memory:";
        return o;
    }
    void Build(Scene& s) {
        SceneObject* es = s.CreateObject("EventSystem");
        events = es->AddComponent<EventSystem>();
        es->AddComponent<RadiusRaycastHandler>();
        for (int page = 0; page < 5; ++page) {
            SceneObject* p = s.CreateObject<RectTransform>("Page" + std::to_string(page));
            p->AddComponent<Canvas>()->SetSortingOrder(page);
            p->AddComponent<CanvasScaler>();
            p->AddComponent<RadiusRaycaster>();
            for (int i = 0; i < 60; ++i) {
                const int column = i % 6, row = i / 6;
                SceneObject* g =
                    s.CreateObject<RectTransform>("G" + std::to_string(i), p->transform());
                auto* rt = static_cast<RectTransform*>(g->transform());
                rt->SetAnchors(Vector2(0.0f), Vector2(0.0f));
                rt->SetSizeDelta(Vector2(150.0f));
                rt->SetAnchoredPosition(Vector2(90.0f + 180.0f * static_cast<float>(column),
                                                96.0f + 192.0f * static_cast<float>(row)));
                g->AddComponent<Image>();
                if (i % 2 == 0) {
                    g->AddComponent<Button>();
                    g->AddComponent<RadiusTouchUI>();
                }
            }
        }
    }
};

// One pointer position hit-tested through the handler and every page raycaster.
void BM_UiRaycastThroughFivePages(benchmark::State& state) {
    UiScene ui;
    PointerEventData e;
    std::vector<RaycastResult> results;
    int i = 0;
    for (auto _ : state) {
        e.position =
            Vector2(100.0f + static_cast<float>(i++ % 880), 900.0f);  // between and on cells
        ui.events->RaycastAll(e, results);
        benchmark::DoNotOptimize(results.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_UiRaycastThroughFivePages);

// A whole pointer event as the event system handles it each frame: hit test plus delivery of
// down (even iterations) or up and click (odd ones).
void BM_UiPointerEventThroughFivePages(benchmark::State& state) {
    UiScene ui;
    bool down = false;
    for (auto _ : state) {
        down = !down;
        ui.events->ProcessPointer(Vector2(270.0f, 960.0f), down, !down, down);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_UiPointerEventThroughFivePages);

// A frame of that screen with nothing touched: the buttons' tints, the canvases' layout. The
// cost should not grow with what the buttons sit under, since nothing changed.
void BM_UiIdleFrameOfFivePages(benchmark::State& state) {
    UiScene ui;
    for (auto _ : state) ui.engine.Step(1.0 / 60.0);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_UiIdleFrameOfFivePages)->Unit(benchmark::kMicrosecond);

// The look-ups the frame makes most: every graphic (a base class, found through its derived
// image) and every button of all 300 cells, each past its transform first.
void BM_UiComponentLookUpsOverFivePages(benchmark::State& state) {
    UiScene ui;
    std::vector<SceneObject*> cells;
    for (SceneObject* page : ui.engine.scenes().GetActiveScene()->GetRootObjects())
        for (size_t i = 0; i < page->ChildCount(); ++i) cells.push_back(page->Child(i));
    size_t found = 0;
    for (auto _ : state) {
        for (SceneObject* c : cells) {
            found += c->GetComponent<Graphic>() ? 1 : 0;
            found += c->GetComponent<Button>() ? 1 : 0;
        }
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(cells.size()) * 2);
}
BENCHMARK(BM_UiComponentLookUpsOverFivePages);

}  // namespace
