/*
 * Checks the painted and animated looks on a running engine: emote faces, particle effects, the
 * two room looks and the tutorial hand. The effect tests share one path: the fixture creates an
 * inactive object, a builder fills it with particle systems, PlayAll starts them, and stepped
 * frames carry them to their end. The room and hand tests step frames in the same way but read fog
 * colour and position instead of particles.
 */
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "content/look/Backgrounds.h"
#include "content/look/EffectPresets.h"
#include "content/look/EmoteSprites.h"
#include "content/look/RoomAtmosphere.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture2D.h"
#include "support/EngineHarness.h"

namespace {
using Emote = EmoteSprites::Emote;

// The object is activated first because the fixture hands it out inactive. Each system is then
// started by hand, since the presets are required to leave playOnAwake off.
void PlayAll(SceneObject& effect) {
    effect.SetActive(true);
    for (ParticleSystem* ps : effect.GetComponentsInChildren<ParticleSystem>(true)) ps->Play();
}

int LiveParticles(SceneObject& effect) {
    int n = 0;
    for (ParticleSystem* ps : effect.GetComponentsInChildren<ParticleSystem>(true))
        n += ps->particleCount();
    return n;
}

bool AnyAlive(SceneObject& effect) {
    for (ParticleSystem* ps : effect.GetComponentsInChildren<ParticleSystem>(true))
        if (ps->IsAlive()) return true;
    return false;
}

class LookEffects : public EngineHarness {
protected:
    // The object is inactive while its systems are added, so nothing runs before PlayAll.
    SceneObject* Effect(const std::string& name) {
        SceneObject* o = engine().CreateObject(name);
        o->SetActive(false);
        return o;
    }
};
}  // namespace

// Every emote must survive the trip from value to name and back, and its face must differ from all
// the others.
TEST_F(LookEffects, ElevenDistinctEmoteFaces) {
    std::vector<std::shared_ptr<Texture2D>> faces;
    for (int i = 0; i < static_cast<int>(Emote::Count); ++i) {
        const auto e = static_cast<Emote>(i);
        EXPECT_EQ(EmoteSprites::FromName(EmoteSprites::Name(e)), e);
        faces.push_back(EmoteSprites::DrawFace(e, 64));
    }
    EXPECT_EQ(faces.size(), 11u);
    // An unknown name yields Count, one past the last emote, so a caller has to check for it
    // before using the result as an emote.
    EXPECT_EQ(EmoteSprites::FromName("Shrug"), Emote::Count);
    for (size_t a = 0; a < faces.size(); ++a) {
        // A round face on a clear background.
        EXPECT_GT(faces[a]->GetPixel(32, 32).a, 0.9f);
        EXPECT_LT(faces[a]->GetPixel(1, 1).a, 0.05f);
        // Starting at a + 1 compares each pair once and never a face with itself: 11 faces give 55
        // pairs.
        for (size_t b = a + 1; b < faces.size(); ++b) {
            int differ = 0;
            for (int y = 0; y < 64; ++y)
                for (int x = 0; x < 64; ++x) {
                    const Color p = faces[a]->GetPixel(x, y), q = faces[b]->GetPixel(x, y);
                    // The comparison adds 1 for a pixel whose summed channel difference exceeds
                    // 0.3. More than 64 of the 4096 pixels must differ, which is just over 1.5
                    // percent of the picture.
                    differ +=
                        std::fabs(p.r - q.r) + std::fabs(p.g - q.g) + std::fabs(p.b - q.b) > 0.3f;
                }
            EXPECT_GT(differ, 64) << EmoteSprites::Name(static_cast<Emote>(a)) << " and "
                                  << EmoteSprites::Name(static_cast<Emote>(b)) << " look alike";
        }
    }
}

TEST_F(LookEffects, EmotesShowTheirFaceAndBitsThenEnd) {
    EmoteSprites sprites;
    for (int i = 0; i < static_cast<int>(Emote::Count); ++i) {
        const auto e = static_cast<Emote>(i);
        SCOPED_TRACE(EmoteSprites::Name(e));
        SceneObject* effect = Effect(EmoteSprites::Name(e));
        sprites.AddTo(*effect, e);
        ASSERT_EQ(effect->GetComponentsInChildren<ParticleSystem>(true).size(), 2u);
        ParticleSystem* face =
            effect->transform()->Find("Face")->gameObject()->GetComponent<ParticleSystem>();
        ASSERT_TRUE(face->material && face->material->mainTexture);
        // Both traders' handlers share one face picture per emote.
        EXPECT_EQ(face->material->mainTexture, sprites.Face(e));
        PlayAll(*effect);
        StepFrames(30);
        EXPECT_EQ(face->particleCount(), 1);
        // The face system holds exactly one particle, so a total above 1 proves that the second
        // system is emitting too.
        EXPECT_GT(LiveParticles(*effect), 1);
        // Seconds become frames at 60 a second, with 1.5 seconds of slack: a duration of 2 would
        // give 210 frames, on top of the 30 already stepped.
        StepFrames(static_cast<int>((EmoteSprites::DURATION + 1.5f) * 60));
        EXPECT_FALSE(AnyAlive(*effect));
    }
}

TEST_F(LookEffects, PresetsPlayAndEndWithinTheirLength) {
    struct Case {
        const char* name;
        // Fills the object with particle systems and returns the effect's length in seconds, which
        // sets how long the test waits for it to end.
        std::function<float(SceneObject&)> build;
    };
    const Case cases[] = {{"Win", &EffectPresets::Win},
                          {"VipArrival", &EffectPresets::VipArrival},
                          {"NewUnlock", &EffectPresets::NewUnlock},
                          {"NewUnlockDrop", &EffectPresets::NewUnlockDrop}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* effect = Effect(c.name);
        const float length = c.build(*effect);
        EXPECT_GT(length, 0.5f);
        for (ParticleSystem* ps : effect->GetComponentsInChildren<ParticleSystem>(true))
            EXPECT_FALSE(ps->playOnAwake) << "plays only when its effect plays";
        PlayAll(*effect);
        StepFrames(12);
        EXPECT_GT(LiveParticles(*effect), 0);
        if (std::string(c.name) == "NewUnlock") {
            // It keeps glowing while its toy is carried, and fades out once stopped.
            StepFrames(120);
            EXPECT_GT(LiveParticles(*effect), 0);
            for (ParticleSystem* ps : effect->GetComponentsInChildren<ParticleSystem>(true))
                ps->Stop();
            StepFrames(90);
        } else {
            // A length of 1.5 gives 90 + 30 = 120 frames. With the 12 stepped before, the effect
            // has 42 frames beyond its length to die out.
            StepFrames(static_cast<int>(length * 60) + 30);
        }
        EXPECT_FALSE(AnyAlive(*effect));
    }
}

TEST_F(LookEffects, RoomLooksSwitchTheirAir) {
    SceneObject* normal = engine().CreateObject("Normal");
    SceneObject* vip = engine().CreateObject("Vip");
    Backgrounds::BuildNormal(*normal);
    Backgrounds::BuildVip(*vip);
    for (SceneObject* look : {normal, vip}) {
        EXPECT_GE(look->GetComponentsInChildren<MeshRenderer>(true).size(), 3u);
        ASSERT_NE(look->GetComponent<RoomAtmosphere>(), nullptr);
    }
    const Color normalFog = normal->GetComponent<RoomAtmosphere>()->m_fogColor;
    const Color vipFog = vip->GetComponent<RoomAtmosphere>()->m_fogColor;
    // With equal colours the checks below would pass whichever look had set the fog.
    ASSERT_NE(normalFog, vipFog);
    // The level background shows one look at a time; the shown one sets the fog.
    vip->SetActive(false);
    // The fog is read only after a frame has run, which gives the active look its chance to set
    // it.
    StepFrames(1);
    EXPECT_TRUE(RenderSettings::fog());
    EXPECT_EQ(RenderSettings::fogColor(), normalFog);
    normal->SetActive(false);
    vip->SetActive(true);
    StepFrames(1);
    EXPECT_EQ(RenderSettings::fogColor(), vipFog);
    // Going back to the first look shows that the fog is set on every switch, not just the first
    // time a look appears. Both looks are active for a moment here, but no frame runs until the
    // other is off.
    normal->SetActive(true);
    vip->SetActive(false);
    StepFrames(1);
    EXPECT_EQ(RenderSettings::fogColor(), normalFog);
}

TEST_F(LookEffects, TutorialHandSlidesUpFromTheStrip) {
    SceneObject* tut = engine().CreateObject("TutHand");
    SceneObject* model = Backgrounds::BuildTutorialHand(*tut);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->GetComponentsInChildren<MeshRenderer>(true).size(), 2u);  // hand and outline
    Animator* anim = tut->GetComponent<Animator>();
    ASSERT_NE(anim, nullptr);
    anim->Play("DRAG");
    // The start height is taken 6 frames into the clip. The hand must be over 1.5 units higher by
    // frame 60 and within 0.5 of the start again by frame 120.
    StepFrames(6);
    const float start = model->transform()->localPosition().y;
    StepFrames(54);
    EXPECT_GT(model->transform()->localPosition().y, start + 1.5f);
    // The loop comes back to the strip.
    StepFrames(60);
    EXPECT_LT(model->transform()->localPosition().y, start + 0.5f);
}
