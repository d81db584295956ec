#include "content/trading/IngameUiFixture.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/trading/ButtonEntity.h"
#include "game/trading/LiveFidget.h"
#include "game/trading/PBCameraView.h"
#include "game/trading/TradeMeter.h"

namespace {

class CameraFraming : public IngameUiFixture {};

// Every trade button and the meter stay on screen with a margin, and the meter clear of the
// desk, on phones, tablets and a landscape window.
TEST_F(CameraFraming, TheButtonsAndTheMeterStayOnScreenBesideTheDeskOnEveryScreenShape) {
    struct Row {
        const char* name;
        int w, h;
    };
    UseCatalogue({Toy(0, 100), Toy(1, 200)});
    Own({0, 1});
    LoadUiRound();
    ASSERT_TRUE(lm->m_cameraView && lm->m_tradeMeter);
    for (const Row& r :
         {Row{"small phone", 540, 960}, Row{"phone", 720, 1280}, Row{"full hd phone", 1080, 1920},
          Row{"tall phone", 1080, 2400}, Row{"tablet", 1536, 2048}, Row{"landscape", 1920, 1080}}) {
        SCOPED_TRACE(r.name);
        engine().SetScreenSize(r.w, r.h);
        ASSERT_TRUE(StepUntil([&] { return lm->m_cameraView->IsFinished(); }, 300));
        StepFrames(60);  // the glide settles and the canvas lays out for the new size
        Camera* cam = Camera::main();
        ASSERT_TRUE(cam);
        const float margin = 0.05f;
        int buttons = 0;
        for (ButtonEntity* b : engine().FindObjectsOfType<ButtonEntity>()) {
            ++buttons;
            for (float dx : {-0.3f, 0.3f}) {
                const Vector3 v =
                    cam->WorldToViewportPoint(b->transform()->position() + Vector3(dx, 0, 0));
                EXPECT_GT(v.x, margin) << b->gameObject()->name();
                EXPECT_LT(v.x, 1.0f - margin) << b->gameObject()->name();
                EXPECT_GT(v.y, margin) << b->gameObject()->name();
                EXPECT_LT(v.y, 1.0f - margin) << b->gameObject()->name();
            }
        }
        EXPECT_EQ(buttons, 6);
        const Rect meter = lm->m_tradeMeter->m_bar->GetComponent<Image>()->screenRect();
        EXPECT_GT(meter.x, 0.0f);
        EXPECT_LT(meter.x + meter.width, static_cast<float>(r.w));
        // The desk's right rim, where the meter stands beside it.
        const Vector3 rim = cam->WorldToScreenPoint(Vector3(2.8f, 0.0f, LiveFidget::DRAG_Z));
        EXPECT_LT(rim.x, meter.x) << "the meter overlaps the desk";
    }
}

}  // namespace
