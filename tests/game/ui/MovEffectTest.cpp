/*
 * Builds small effects out of scripted pieces and checks when those pieces start, end, move and
 * report their triggers. A test passes Build a setter for each piece, calls Play on the effect it
 * gets back, and then calls Run one or more times to let effect time pass. Run notes in spans and
 * reported the first effect time at which it saw each change, and the tests compare those notes
 * with the expected moments to within a few frames. The notes pile up across calls to Run, so a
 * test that builds several effects has to clear them in between.
 */
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "game/ui/EffectHelper.h"
#include "game/ui/MovEffect.h"
#include "support/EngineHarness.h"

namespace {

using TRIGGER = EffectRules::TRIGGER;
using START = EffectRules::START;
using END = EffectRules::END;
using loc = EffectRules::loc;

// The default id of -1 means the trigger is not reported to the owner. Only m_stopEffect is set
// here; m_startEffect is worked out from it when the piece is created.
EffectTrigger Trigger(TRIGGER type, float val, const std::string& target, int id = -1,
                      bool stop = false) {
    EffectTrigger t;
    t.m_nTriggerType = type;
    t.m_val = val;
    t.m_effectName = target;
    t.m_effectID = id;
    t.m_stopEffect = stop;
    return t;
}

class UiMovEffect : public EngineHarness {
protected:
    struct Piece {
        std::string name;
        std::function<void(EffectHelper&)> set;
        bool particles = true;
    };
    // An effect built as content builds one, in a batch: optional StartPos / EndPos markers and
    // one child per piece, with a looping particle system whose sparks live 0.1 s.
    MovEffect* Build(const std::vector<Piece>& pieces, bool markers = false) {
        // The batch stays open until the function returns, so markers, pieces and the fields set
        // after AddComponent are all in place before creation work reads them.
        CreationBatch batch(engine());
        SceneObject* root = engine().CreateObject("Burst");
        if (markers)
            for (const char* name : {"StartPos", "EndPos"})
                engine().CreateObject(name)->transform()->SetParent(root->transform(), false);
        for (const Piece& p : pieces) {
            SceneObject* o = engine().CreateObject(p.name);
            o->transform()->SetParent(root->transform(), false);
            if (p.particles) {
                auto* ps = o->AddComponent<ParticleSystem>();
                ps->playOnAwake = true;  // the piece stops it on creation
                ps->startLifetime = RandomRange(0.1f);
                ps->rateOverTime = 60.0f;
            }
            auto* piece = o->AddComponent<EffectHelper>();
            piece->m_name = p.name;
            if (p.set) p.set(*piece);
        }
        // The effect goes on last, when its children already exist, and the pointer is taken
        // before the batch closes.
        return root->AddComponent<MovEffect>();
    }

    // When each piece started and ended, in effect seconds.
    struct Span {
        // Effect time is never negative here, so -1 can stand for "not seen yet".
        float start = -1.0f, end = -1.0f;
    };
    std::map<std::string, Span> spans;
    std::map<int, float> reported;  // trigger id -> effect time it was first seen

    // Runs frames as an owner does, calling the effect's update after each.
    void Run(MovEffect* effect, float seconds) {
        // Rounded, not truncated: 0.45f is slightly below 0.45, so 0.45f * 60 comes to 26.9999993,
        // which a plain cast would turn into 26 frames where 27 are meant.
        const int frames = static_cast<int>(std::lround(seconds * 60.0));
        for (int i = 0; i < frames; ++i) {
            StepFrames(1);
            effect->OnUpdate();
            for (const auto& piece : effect->m_spellHelpers) {
                Span& s = spans[piece->m_name];
                if (piece->m_running && s.start < 0) s.start = effect->m_time;
                // A piece that has not begun is not running either, so m_started is needed to tell
                // an ended piece from a waiting one.
                if (piece->m_started && !piece->m_running && s.end < 0) s.end = effect->m_time;
            }
            // A trigger may stay in the list for many frames; emplace keeps the time of the first
            // sighting and ignores later ones.
            for (const EffectTrigger& t : effect->GetActivatedTriggers())
                reported.emplace(t.m_effectID, effect->m_time);
        }
    }
};

constexpr float kFrame = 1.0f / 60.0f;

// The chain in numbers: A runs from 0 to 0.5 and fires B at 0.25; B waits 0.1, starts at 0.35,
// lasts 0.3 and ends at 0.65. C starts when A ends at 0.5 and is stopped when B ends at 0.65.
TEST_F(UiMovEffect, PiecesStartAndEndEachOtherThroughTheirTriggers) {
    MovEffect* effect = Build({
        {"A",
         [](EffectHelper& p) {
             p.m_endTime = 0.5f;
             p.m_triggers = {Trigger(TRIGGER::Time, 0.25f, "B", 7), Trigger(TRIGGER::End, 0, "C")};
         }},
        {"B",
         [](EffectHelper& p) {
             p.m_startType = START::Trigger;
             p.m_stateTime = 0.1f;
             p.m_endTime = 0.3f;
             p.m_triggers = {Trigger(TRIGGER::End, 0, "C", -1, true)};
         }},
        {"C",
         [](EffectHelper& p) {
             p.m_startType = START::Trigger;
             // C has no end time to fall back on; without B's stop trigger it would keep running.
             p.m_endType = END::Trigger;
         }},
    });
    effect->Play(0.0f);
    Run(effect, 0.2f);
    // 0.2 s is short of the trigger at 0.25 s, and the next run takes the effect to 0.3 s. The
    // second argument decides whether a found trigger is also removed from the list.
    EXPECT_FALSE(effect->IsTriggerActivated(7, false));
    Run(effect, 0.1f);
    EXPECT_TRUE(effect->IsTriggerActivated(7, true));
    EXPECT_FALSE(effect->IsTriggerActivated(7, true)) << "taken once";
    // Effect time reaches 1.3 s, well past C's end at 0.65 s plus the 0.1 s its last sparks live.
    Run(effect, 1.0f);

    EXPECT_NEAR(spans["A"].start, kFrame, 1e-4);
    EXPECT_NEAR(spans["A"].end, 0.5f, 2 * kFrame);
    EXPECT_NEAR(spans["B"].start, 0.35f, 2 * kFrame) << "the trigger's moment plus its wait";
    EXPECT_NEAR(spans["B"].end, 0.65f, 2 * kFrame);
    EXPECT_NEAR(spans["C"].start, 0.5f, 2 * kFrame) << "started as A ended";
    // The tolerance is a frame wider for the last link of the chain.
    EXPECT_NEAR(spans["C"].end, 0.65f, 3 * kFrame) << "ended as B ended";
    EXPECT_TRUE(effect->IsFinished()) << "every piece's sparks have died";
    EXPECT_TRUE(effect->OnUpdate());
}

TEST_F(UiMovEffect, MomentsAPieceDidNotReachAreDeliveredAtItsEnd) {
    MovEffect* effect = Build({{"A", [](EffectHelper& p) {
                                    p.m_endTime = 0.2f;
                                    // Five seconds is far beyond the piece's end at 0.2 s, so this
                                    // trigger can only be seen if ending the piece delivers it.
                                    p.m_triggers = {Trigger(TRIGGER::Time, 5.0f, "", 9)};
                                    // The first sound keeps the default trigger type and goes by
                                    // its m_val; the second is given no sound event, yet must
                                    // still be marked as triggered at the end.
                                    EffectSoundTrigger early, atEnd;
                                    early.m_val = 0.1f;
                                    early.m_soundEvent = "whoosh";
                                    atEnd.m_nTriggerType = TRIGGER::End;
                                    p.m_soundTriggers = {early, atEnd};
                                }}});
    effect->Play(0.0f);
    EffectHelper* a = effect->GetEffectHelperByIndex(0);
    Run(effect, 0.15f);
    EXPECT_TRUE(a->m_soundTriggers[0].m_bSoundTriggered);
    EXPECT_FALSE(a->m_soundTriggers[1].m_bSoundTriggered);
    EXPECT_TRUE(reported.empty());
    Run(effect, 0.1f);
    // This has to stop the test on failure, because reported[9] below would otherwise insert a
    // zero and compare that.
    ASSERT_TRUE(reported.count(9));
    EXPECT_NEAR(reported[9], 0.2f, 2 * kFrame);
    EXPECT_TRUE(a->m_soundTriggers[1].m_bSoundTriggered);
    EXPECT_EQ(effect->GetEffectHelperByIndex(1), nullptr);
    EXPECT_EQ(effect->GetEffectHelperByName("nobody"), nullptr);
}

TEST_F(UiMovEffect, APieceFliesBetweenTheStoredPositions) {
    struct Row {
        const char* name;
        loc from, to;
        Vector2 speed;
        // Distance covered from the flight's own starting point, so a backwards flight is checked
        // against 10 minus this value.
        Vector3 atHalfSecond;
        bool endedAtTwoSeconds;
    };
    // The row with Invalid at both ends expects the same direction as the forwards one.
    const Row rows[] = {
        {"forwards", loc::FromPos, loc::ToPos, {1, 0}, {5, 0, 0}, true},
        {"backwards", loc::ToPos, loc::FromPos, {1, 0}, {5, 0, 0}, true},
        {"accelerating from rest", loc::Invalid, loc::Invalid, {0, 2}, {2.5f, 0, 0}, true},
        {"standing still", loc::FromPos, loc::ToPos, {0, 0}, {0, 0, 0}, false},
    };
    for (const Row& row : rows) {
        // Each row reuses the name Mover and trigger id 3, so notes left from the row before would
        // hide this row's results.
        spans.clear();
        reported.clear();
        MovEffect* effect = Build({{"Mover",
                                    [&](EffectHelper& p) {
                                        p.m_from = row.from;
                                        p.m_to = row.to;
                                        p.m_vMovementFactor = row.speed;
                                        p.m_endType = END::Move;
                                        p.m_triggers = {Trigger(TRIGGER::Move, 0.5f, "", 3)};
                                    },
                                    false}});
        effect->SetFromToPos(Vector3(0.0f), Vector3(10.0f, 0.0f, 0.0f));
        effect->Play(0.0f);
        EffectHelper* mover = effect->GetEffectHelperByName("Mover");
        Run(effect, 0.5f);
        const Vector3 pos = mover->transform()->position();
        const Vector3 want =
            row.from == loc::ToPos ? Vector3(10, 0, 0) - row.atHalfSecond : row.atHalfSecond;
        // At 10 units a second one frame is worth about 0.17 units, so 0.3 allows for less than
        // two frames.
        EXPECT_NEAR(pos.x, want.x, 0.3f) << row.name;
        Run(effect, 1.5f);
        EXPECT_EQ(spans["Mover"].end >= 0, row.endedAtTwoSeconds) << row.name;
        // The Move trigger goes by progress along the path, not by time, so a piece standing still
        // does not fire it even after two seconds.
        EXPECT_EQ(reported.count(3) == 1, row.endedAtTwoSeconds) << row.name;
        if (row.endedAtTwoSeconds) {
            EXPECT_NEAR(mover->transform()->position().x, row.from == loc::ToPos ? 0.0f : 10.0f,
                        1e-4)
                << row.name << ": the flight stops at its end";
        }
    }
}

TEST_F(UiMovEffect, PauseDelayAndStopControlTheEffectsTime) {
    MovEffect* effect = Build(
        {{"A", [](EffectHelper& p) { p.m_triggers = {Trigger(TRIGGER::Time, 0.1f, "", 1)}; }}});
    effect->Play(0.5f);
    Run(effect, 0.45f);
    EXPECT_EQ(effect->m_time, 0.0f) << "waiting out its delay";
    // 0.65 s have now passed since Play; less the delay of 0.5 s that leaves about 0.15 s of
    // effect time, enough for the trigger at 0.1 s.
    Run(effect, 0.2f);
    EXPECT_GT(effect->m_time, 0.1f);
    EXPECT_TRUE(effect->IsTriggerActivated(1, false));

    effect->Pause();
    const float t = effect->m_time;
    EXPECT_FALSE(effect->IsPlaying());
    // OnUpdate returns true for a paused effect just as it does for a finished one, so its result
    // alone does not tell the two apart.
    EXPECT_TRUE(effect->OnUpdate());
    Run(effect, 0.5f);
    EXPECT_EQ(effect->m_time, t) << "a paused effect advances nothing";
    effect->Resume();
    Run(effect, 0.1f);
    EXPECT_GT(effect->m_time, t);

    // Stop also resets the pieces and empties the trigger list, which is what lets the second Play
    // below start from the beginning.
    effect->Stop();
    EXPECT_TRUE(effect->IsFinished());
    EXPECT_FALSE(effect->gameObject()->activeSelf());
    EXPECT_TRUE(effect->GetActivatedTriggers().empty());
    EXPECT_FALSE(effect->GetEffectHelperByIndex(0)->m_started);

    // Played again, its triggers fire again.
    effect->Play(0.0f);
    EXPECT_TRUE(effect->gameObject()->activeSelf());
    Run(effect, 0.2f);
    EXPECT_TRUE(effect->IsTriggerActivated(1, true));
}

TEST_F(UiMovEffect, CreationHandsOutTheMarkersAndReadiesThePieces) {
    MovEffect* effect = Build({{"A",
                                [](EffectHelper& p) {
                                    p.m_scale = Vector3(2.0f, 1.0f, 3.0f);
                                    p.m_triggers = {Trigger(TRIGGER::Time, 0.0f, "B"),
                                                    Trigger(TRIGGER::End, 4.0f, "B", 5, true)};
                                    p.m_triggers[0].m_inheritMovement = true;
                                }},
                               {"B", [](EffectHelper& p) { p.m_startType = START::Trigger; }}},
                              true);
    EffectHelper* a = effect->GetEffectHelperByName("A");
    EffectHelper* b = effect->GetEffectHelperByName("B");
    ASSERT_TRUE(effect->m_startMarker && effect->m_endMarker);
    EXPECT_EQ(a->m_startMarker.get(), effect->m_startMarker.get());
    EXPECT_FALSE(effect->m_startMarker->gameObject()->activeSelf()) << "hidden";
    EXPECT_EQ(a->transform()->localScale(), Vector3(2.0f, 1.0f, 3.0f));
    EXPECT_FALSE(a->m_triggers[1].m_startEffect) << "a stop trigger does not start";
    EXPECT_EQ(a->m_triggers[1].m_val, 0.0f);
    EXPECT_EQ(a->m_triggers[1].m_effectID, -1) << "end triggers are never reported";
    EXPECT_FALSE(a->GetComponent<ParticleSystem>()->isPlaying());

    // A tool previews an effect by setting TEST before its first frame.
    effect->m_fDelayTime = 99.0f;
    effect->TEST = true;
    StepFrames(1);
    EXPECT_EQ(effect->m_fDelayTime, 0.0f) << "played at once";
    // Cleared first, so that the match below cannot be left over from creation and must come from
    // A's trigger at time zero, which has m_inheritMovement set.
    b->m_startMarker.reset();
    Run(effect, 0.1f);
    EXPECT_TRUE(b->m_started);
    EXPECT_EQ(b->m_startMarker.get(), a->m_startMarker.get()) << "inherited with the trigger";
}

}  // namespace
