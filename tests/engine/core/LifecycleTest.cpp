/*
 * Drives scenes through loading, stepping, switching on and off and destruction, and checks which
 * component hooks run and in what order. Recorder writes each hook to a log that the fixture owns
 * and reaches it through a global pointer. The tests compare the whole log, so a missing, extra or
 * misplaced hook fails, and they clear it between actions so that each comparison covers one
 * action. Smaller components with few or no hooks serve the tests of lookup and of which frame
 * pass walks which component.
 */
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "support/EngineHarness.h"

namespace {

// Components are made by type through AddComponent, which leaves no place to hand them a log, so
// they find it here. Null means that nothing is recorded.
std::vector<std::string>* g_log = nullptr;

// Records every hook it gets, tagged with its own label.
class Recorder : public Component {
    DW_COMPONENT(Recorder, Component)
public:
    // The label is read when a hook runs, so a "?" in the log marks a hook that came before the
    // test set the label.
    std::string label = "?";
    void OnCreate() override { Add("create"); }
    void OnEnable() override { Add("enable"); }
    void OnStart() override { Add("start"); }
    void OnFrame() override { Add("frame"); }
    void OnLateFrame() override { Add("late"); }
    void OnDisable() override { Add("disable"); }
    void OnDestroy() override { Add("destroy"); }
    void Add(const std::string& what) {
        if (g_log) g_log->push_back(label + ":" + what);
    }
};

// Reads a sibling in OnCreate: it must already be there and have its fields set.
class NeedsSibling : public Component {
    DW_COMPONENT(NeedsSibling, Component)
public:
    bool sawSibling = false;
    std::string siblingLabel;
    void OnCreate() override {
        // With no Recorder on the object the lookup gives null and sawSibling stays false, which
        // is how the test would notice a create that came too early.
        if (auto* r = GetComponent<Recorder>()) {
            sawSibling = true;
            siblingLabel = r->label;
        }
    }
};

class CoreLifecycle : public EngineHarness {
protected:
    void SetUp() override {
        EngineHarness::SetUp();
        g_log = &log;
    }
    void TearDown() override {
        // The engine is torn down while g_log still points at the live log, so hooks sent on the
        // way have somewhere to go. The pointer is cleared after that because the log dies with
        // the fixture.
        EngineHarness::TearDown();
        g_log = nullptr;
    }
    std::vector<std::string> log;
};

TEST_F(CoreLifecycle, HooksRunInFrameOrderAndStartBeforeFirstFrame) {
    Recorder* a = nullptr;
    // The scene is built as one batch: create and enable are held back until the lambda returns,
    // so they already carry the label "a".
    LoadScene("S", [&](Scene& s) {
        a = s.CreateObject("A")->AddComponent<Recorder>();
        a->label = "a";  // set after AddComponent, as content code does: OnCreate must see it
    });
    EXPECT_EQ(log, (std::vector<std::string>{"a:create", "a:enable"}));
    log.clear();
    StepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a:start", "a:frame", "a:late"}));
    log.clear();
    // A component made mid-frame starts on the next frame, before its first OnFrame.
    Recorder* b = a->gameObject()->scene()->CreateObject("B")->AddComponent<Recorder>();
    // This comes too late for create and enable, which ran inside AddComponent and were logged
    // with "?". The hooks from start onwards read "b".
    b->label = "b";
    EXPECT_EQ(log, (std::vector<std::string>{"?:create", "?:enable"}))
        << "outside a batch: at once";
    log.clear();
    StepFrames(1);
    // Each pass goes over all components before the next pass begins, so both frame hooks come
    // before either late hook, and the new component's start comes before them all.
    EXPECT_EQ(log, (std::vector<std::string>{"b:start", "a:frame", "b:frame", "a:late", "b:late"}));
}

TEST_F(CoreLifecycle, SiblingsExistAtCreationInsideABatch) {
    NeedsSibling* n = nullptr;
    LoadScene("S", [&](Scene& s) {
        SceneObject* o = s.CreateObject("O");
        // The reader is added before the Recorder it looks for. If create ran at once, as it does
        // outside a batch, it would find no sibling.
        n = o->AddComponent<NeedsSibling>();
        o->AddComponent<Recorder>()->label = "later";
    });
    EXPECT_TRUE(n->sawSibling);
    EXPECT_EQ(n->siblingLabel, "later");
}

// A final leaf, a class derived from Recorder, and an interface, to look each up by every type.
class Leaf final : public Component {
    DW_COMPONENT(Leaf, Component)
};
// This is not a Component, so a lookup by it has to cross from the component to another base class
// of the same object.
class Labelled {
public:
    virtual ~Labelled() = default;
};
class LoudRecorder : public Recorder, public Labelled {
    DW_COMPONENT(LoudRecorder, Recorder)
};

TEST_F(CoreLifecycle, ComponentsAreFoundByTheirClassABaseOrAnInterface) {
    SceneObject* o = nullptr;
    LoadScene("S", [&](Scene& s) { o = s.CreateObject("O"); });
    // Only the transform is on the object yet, so a lookup that took the first component without
    // checking its class would fail here.
    EXPECT_EQ(o->GetComponent<Leaf>(), nullptr) << "the transform is no leaf";
    auto* loud = o->AddComponent<LoudRecorder>();
    auto* leaf = o->AddComponent<Leaf>();
    auto* plain = o->AddComponent<Recorder>();
    EXPECT_EQ(o->GetComponent<Leaf>(), leaf);
    EXPECT_EQ(o->GetComponent<LoudRecorder>(), loud);
    EXPECT_EQ(o->GetComponent<Recorder>(), loud) << "a derived class counts as its base";
    // The comparison converts loud to its Labelled base, so the lookup must return a pointer to
    // that part of the object.
    EXPECT_EQ(o->GetComponent<Labelled>(), loud);
    EXPECT_EQ(o->GetComponent<Transform>(), o->transform());
    // Both lists come in the order the components were added, which is also why the single lookup
    // of a Recorder gives loud and not plain.
    EXPECT_EQ(o->GetComponents<Recorder>(), (std::vector<Recorder*>{loud, plain}));
    EXPECT_EQ(o->GetComponents<Leaf>(), (std::vector<Leaf*>{leaf}));
}

TEST_F(CoreLifecycle, ActivationAndEnablingSendMatchingHooks) {
    Recorder *parent = nullptr, *child = nullptr;
    LoadScene("S", [&](Scene& s) {
        SceneObject* p = s.CreateObject("P");
        parent = p->AddComponent<Recorder>();
        parent->label = "p";
        child = s.CreateObject("C", p->transform())->AddComponent<Recorder>();
        child->label = "c";
    });
    StepFrames(1);
    // Drops the create, enable, start and frame hooks of loading and the first step, leaving only
    // what the switches below send.
    log.clear();

    // Switching off the parent reaches the child as well, parent first. The child's own flag stays
    // on, and only its state in the hierarchy changes.
    parent->gameObject()->SetActive(false);
    EXPECT_EQ(log, (std::vector<std::string>{"p:disable", "c:disable"}));
    EXPECT_FALSE(child->gameObject()->activeInHierarchy());
    EXPECT_TRUE(child->gameObject()->activeSelf());
    log.clear();
    StepFrames(1);
    EXPECT_TRUE(log.empty()) << "inactive objects get no frame hooks";

    // A child deactivated on its own stays quiet when the parent comes back.
    child->gameObject()->SetActive(false);
    // The child had been inactive through its parent, so switching off its own flag sent no hook.
    // That is why the log holds nothing but the parent's enable.
    parent->gameObject()->SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"p:enable"}));
    log.clear();

    // This switches off the component and not its object, yet sends the same disable hook as
    // deactivating the object did.
    parent->SetEnabled(false);
    EXPECT_EQ(log, (std::vector<std::string>{"p:disable"}));
    log.clear();
    StepFrames(1);
    EXPECT_TRUE(log.empty());
    parent->SetEnabled(true);
    EXPECT_EQ(log, (std::vector<std::string>{"p:enable"}));
}

TEST_F(CoreLifecycle, ObjectCreatedInactiveIsCreatedWhenFirstActivated) {
    Recorder* r = nullptr;
    SceneObject* o = nullptr;
    LoadScene("S", [&](Scene& s) {
        o = s.CreateObject("O");
        // The object is switched off before the Recorder is added, so not even create runs when
        // the batch ends.
        o->SetActive(false);
        r = o->AddComponent<Recorder>();
        r->label = "r";
    });
    StepFrames(2);
    EXPECT_TRUE(log.empty());
    // Create and enable run inside this call, while start waits for the next frame, just as for a
    // component added outside a batch.
    o->SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"r:create", "r:enable"}));
    log.clear();
    StepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"r:start", "r:frame", "r:late"}));
}

TEST_F(CoreLifecycle, AComponentDisabledBeforeItsStartStartsOnceWhenEnabledAgain) {
    Recorder* r = nullptr;
    LoadScene("S", [&](Scene& s) {
        r = s.CreateObject("R")->AddComponent<Recorder>();
        r->label = "r";
    });
    // Create and enable have already run but no frame has, so the component is disabled with its
    // start still owed.
    r->SetEnabled(false);
    StepFrames(2);
    log.clear();
    // Enabled, disabled and enabled again within one frame: still a single start.
    r->SetEnabled(true);
    r->SetEnabled(false);
    r->SetEnabled(true);
    // Drops the enable and disable hooks of the switching above, so the next comparison shows only
    // what the frames send.
    log.clear();
    StepFrames(2);
    // If each enable queued a start of its own, two would show up here. One start and then two
    // full frames prove that the component was waiting only once.
    EXPECT_EQ(log, (std::vector<std::string>{"r:start", "r:frame", "r:late", "r:frame", "r:late"}));
    log.clear();
    r->SetEnabled(false);
    r->SetEnabled(true);
    StepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"r:disable", "r:enable", "r:frame", "r:late"}))
        << "a started component never starts again";
}

TEST_F(CoreLifecycle, DestructionIsDeferredToTheFrameEndAndRefsTurnNull) {
    Recorder* r = nullptr;
    LoadScene("S", [&](Scene& s) {
        SceneObject* p = s.CreateObject("P");
        r = p->AddComponent<Recorder>();
        r->label = "p";
        // The child is never destroyed by name: it has to go along with its parent, which the
        // hooks tagged "c" confirm.
        s.CreateObject("Child", p->transform())->AddComponent<Recorder>()->label = "c";
    });
    StepFrames(1);
    Ref<Recorder> ref = r;
    Ref<SceneObject> objRef = r->gameObject();
    log.clear();
    // This only marks the object. Both still get their frame and late hooks in the coming step and
    // are removed at its end.
    engine().Destroy(r->gameObject());
    EXPECT_TRUE(ref) << "still there until the end of the frame";
    StepFrames(1);
    // From here on r points to a component that is gone, so only the Ref may still be asked about
    // it.
    EXPECT_FALSE(ref);
    EXPECT_FALSE(objRef);
    EXPECT_EQ(engine().FindObject("Child"), nullptr);
    // Destroyed in the frame's end: this frame's hooks ran, then disable before destroy.
    EXPECT_EQ(log, (std::vector<std::string>{"p:frame", "c:frame", "p:late", "c:late", "p:disable",
                                             "c:disable", "p:destroy", "c:destroy"}));
}

// Counts its frames and calls the base first, as an override may.
class CallsBase : public Component {
    DW_COMPONENT(CallsBase, Component)
public:
    int frames = 0, lates = 0, guis = 0;
    void OnFrame() override {
        // If the base version had an effect, such as taking the component out of the pass, the
        // counts would stop short of the number of frames run.
        Component::OnFrame();
        ++frames;
    }
    void OnLateFrame() override {
        Component::OnLateFrame();
        ++lates;
    }
    void OnGui() override {
        Component::OnGui();
        ++guis;
    }
};
// Declares nothing itself: it ticks through the base between it and Component.
class InheritsHooks : public CallsBase {
    DW_COMPONENT(InheritsHooks, CallsBase)
};
// Declares only the late hook.
class LateOnly : public Component {
    DW_COMPONENT(LateOnly, Component)
public:
    void OnLateFrame() override {}
};
class Idle : public Component {
    DW_COMPONENT(Idle, Component)
};

TEST_F(CoreLifecycle, AnOverrideThatCallsTheBaseTicksEveryFrame) {
    CallsBase* own = nullptr;
    InheritsHooks* inherited = nullptr;
    LoadScene("S", [&](Scene& s) {
        own = s.CreateObject("Own")->AddComponent<CallsBase>();
        inherited = s.CreateObject("Inherited")->AddComponent<InheritsHooks>();
    });
    StepFrames(5);
    // The cast gives both entries the same pointer type, which the braced list needs for its
    // element type to be deduced.
    for (const CallsBase* c : {own, static_cast<CallsBase*>(inherited)}) {
        // Five steps must give exactly five calls of each hook: fewer would mean a lost component,
        // more a component listed twice.
        EXPECT_EQ(c->frames, 5);
        EXPECT_EQ(c->lates, 5);
        EXPECT_EQ(c->guis, 5);
    }
}

TEST_F(CoreLifecycle, EachPassWalksOnlyTheComponentsThatDeclareItsHook) {
    // The tests compare against this starting count because the engine may already hold components
    // with hooks of its own.
    const auto before = engine().hookCounts();
    SceneObject* o = nullptr;
    LoadScene("S", [&](Scene& s) {
        o = s.CreateObject("O");
        o->AddComponent<Idle>();
        o->AddComponent<LateOnly>();
        o->AddComponent<CallsBase>();
    });
    const auto with = engine().hookCounts();
    // The counts are indexed by pass: 0 is frame, 1 late, 2 gui and 3 input. Idle adds to none of
    // them.
    EXPECT_EQ(with[0] - before[0], 1u) << "frame: CallsBase only";
    EXPECT_EQ(with[1] - before[1], 2u) << "late: LateOnly and CallsBase";
    EXPECT_EQ(with[2] - before[2], 1u) << "gui: CallsBase only";
    EXPECT_EQ(with[3] - before[3], 0u) << "input: none of them";
    engine().Destroy(o);
    // Destruction waits for the end of the frame, so the counts can be compared only after this
    // step.
    StepFrames(1);
    EXPECT_EQ(engine().hookCounts(), before) << "destroyed components leave every pass";
}

TEST_F(CoreLifecycle, ComponentLookupAcrossTheHierarchy) {
    SceneObject *root = nullptr, *leaf = nullptr;
    LoadScene("S", [&](Scene& s) {
        root = s.CreateObject("Root");
        SceneObject* mid = s.CreateObject("Mid", root->transform());
        leaf = s.CreateObject("Leaf", mid->transform());
        leaf->AddComponent<Recorder>()->label = "leaf";
        root->AddComponent<NeedsSibling>();
        // With the middle object off, the leaf is inactive in the hierarchy although its own flag
        // is on, and the searches below turn on that difference.
        mid->SetActive(false);
    });
    // A search skips components on inactive objects unless it is passed true, so the leaf's
    // Recorder is found only by the next call.
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
    ASSERT_NE(root->GetComponentInChildren<Recorder>(true), nullptr);
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true).size(), 1u);
    // What counts is whether the object holding the component is active, not the one the search
    // starts from: the leaf is inactive here and still finds the root's component.
    EXPECT_NE(leaf->GetComponentInParent<NeedsSibling>(), nullptr) << "the root itself is active";
    root->SetActive(false);
    EXPECT_EQ(leaf->GetComponentInParent<NeedsSibling>(), nullptr);
    EXPECT_NE(leaf->GetComponentInParent<NeedsSibling>(true), nullptr);
    // The path is made of object names below the root, and it is followed even though every object
    // on it is inactive by now. A name that does not exist gives null.
    EXPECT_EQ(root->transform()->Find("Mid/Leaf"), leaf->transform());
    EXPECT_EQ(root->transform()->Find("Mid/Nope"), nullptr);
}

}  // namespace
