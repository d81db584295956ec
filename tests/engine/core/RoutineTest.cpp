/*
 * Runs coroutine routines on a component and checks the exact frame at which their waits end.
 * Timed appends the current frame number to a list as its routines advance, and the tests compare
 * that list after stepping the harness a known number of frames, 60 to the second. Make leaves
 * frame 1 finished, so expected numbers count from there. Starting a routine runs it at once to
 * its first wait; what follows the wait runs while frames are stepped.
 */
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "support/EngineHarness.h"

namespace {

// Notes the frame at which each step of its routines runs.
class Timed : public Component {
    DW_COMPONENT(Timed, Component)
public:
    std::vector<int> marks;
    bool flag = false;
    void Mark() { marks.push_back(Time::frameCount()); }

    Routine WaitSeconds(double s) {
        Mark();
        co_await Seconds(s);
        Mark();
    }
    Routine WaitFrames() {
        co_await NextFrame();
        Mark();
        co_await NextFrame();
        Mark();
    }
    // Writes through the pointer after the wait, so the caller's bool must outlive the suspended
    // routine.
    Routine WaitEnd(bool* seenBeforeEnd) {
        co_await EndOfFrame();
        *seenBeforeEnd = true;
        Mark();
    }
    Routine WaitFlag() {
        // The predicates read the flag through this on later frames, so the component has to
        // outlive the wait.
        co_await Until([this] { return flag; });
        Mark();
        co_await While([this] { return flag; });
        Mark();
    }
    Routine Inner() {
        Mark();
        co_await NextFrame();
        Mark();
    }
    Routine Outer() {
        // Inner's last mark and the one below fall in the same frame: started on frame 1 this
        // gives 1, 2, 2, and the half second then adds 30 frames, ending at 32.
        co_await Inner();
        Mark();
        co_await Seconds(0.5);
        Mark();
    }
    Routine Forever() {
        for (;;) {
            co_await NextFrame();
            Mark();
        }
    }
};

class CoreRoutine : public EngineHarness {
protected:
    Timed* Make() {
        Timed* t = nullptr;
        // The callback writes to a local by reference, so it must have run before Make returns.
        LoadScene("S", [&](Scene& s) { t = s.CreateObject("T")->AddComponent<Timed>(); });
        StepFrames(1);  // frame 1 done
        return t;
    }
};

TEST_F(CoreRoutine, SecondsEndOnTheFirstFrameAfterTheTimeHasPassed) {
    Timed* t = Make();
    t->StartRoutine(t->WaitSeconds(1.0));
    EXPECT_EQ(t->marks, (std::vector<int>{1})) << "runs at once up to the first wait";
    StepFrames(59);  // frame 60: 59/60 s passed
    EXPECT_EQ(t->marks.size(), 1u);
    StepFrames(1);  // frame 61: exactly 1 s passed
    EXPECT_EQ(t->marks, (std::vector<int>{1, 61}));
}

TEST_F(CoreRoutine, ScaledWaitsStandStillAtTimeScaleZero) {
    Timed* t = Make();
    t->StartRoutine(t->WaitSeconds(0.1));
    Time::SetTimeScale(0.0f);
    StepFrames(30);
    EXPECT_EQ(t->marks.size(), 1u);
    Time::SetTimeScale(1.0f);
    // Six frames of 1/60 s make up the 0.1 s wait; the 30 frames at scale zero counted for
    // nothing.
    StepFrames(6);
    EXPECT_EQ(t->marks.size(), 2u);
}

TEST_F(CoreRoutine, NextFrameEndOfFrameAndConditions) {
    Timed* t = Make();
    t->StartRoutine(t->WaitFrames());
    StepFrames(2);
    EXPECT_EQ(t->marks, (std::vector<int>{2, 3}));

    t->marks.clear();
    bool seen = false;
    t->StartRoutine(t->WaitEnd(&seen));
    EXPECT_FALSE(seen);
    StepFrames(1);
    EXPECT_EQ(t->marks, (std::vector<int>{4})) << "the end of the frame it was started before";

    t->marks.clear();
    t->StartRoutine(t->WaitFlag());
    // Frames 5 to 7 pass with the flag down, then one mark follows each change of it.
    StepFrames(3);
    EXPECT_TRUE(t->marks.empty());
    t->flag = true;
    StepFrames(1);
    EXPECT_EQ(t->marks.size(), 1u);
    t->flag = false;
    StepFrames(1);
    EXPECT_EQ(t->marks.size(), 2u);
}

TEST_F(CoreRoutine, NestedRoutineResumesItsCaller) {
    Timed* t = Make();
    t->StartRoutine(t->Outer());
    EXPECT_EQ(t->marks, (std::vector<int>{1}));
    StepFrames(1);
    EXPECT_EQ(t->marks, (std::vector<int>{1, 2, 2})) << "the caller goes on in the same frame";
    StepFrames(30);
    EXPECT_EQ(t->marks.back(), 32);
}

TEST_F(CoreRoutine, StoppedByHandleByDeactivationAndByDestruction) {
    Timed* t = Make();
    RoutineHandle h = t->StartRoutine(t->Forever());
    StepFrames(2);
    EXPECT_EQ(t->marks.size(), 2u);
    t->StopRoutine(h);
    StepFrames(2);
    EXPECT_EQ(t->marks.size(), 2u);

    t->StartRoutine(t->Forever());
    t->gameObject()->SetActive(false);
    // Reactivating must not revive the routine stopped by the line above; if it did, two more
    // marks would appear.
    t->gameObject()->SetActive(true);
    StepFrames(2);
    EXPECT_EQ(t->marks.size(), 2u) << "deactivating stops the routines";

    t->SetEnabled(false);
    t->StartRoutine(t->Forever());
    StepFrames(1);
    EXPECT_EQ(t->marks.size(), 3u) << "disabling one component doesn't";

    engine().Destroy(t->gameObject());
    StepFrames(3);  // must not touch the freed component
    EXPECT_EQ(engine().routines().Count(), 0u);
}

}  // namespace
