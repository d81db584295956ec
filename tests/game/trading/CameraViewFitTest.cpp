#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "game/trading/PBCameraView.h"
#include "support/EngineHarness.h"

namespace {

// The fit on its own, with a stage 6 wide and 8 tall on the plane z = 0, a strip of 200 and a
// meter of 100 (in pixels: no scaler), and a 10 % margin, for a 90 degree view (a half height of
// 1 per unit of distance).
class TradingCameraFit : public EngineHarness {
protected:
    void SetUp() override {
        EngineHarness::SetUp();
        view = engine().CreateObject("View")->AddComponent<PBCameraView>();
        view->m_stripHeight = 200.0f;
        view->m_meterWidth = 100.0f;
        view->m_margin = 0.1f;
        stage.min = Vector2(-3.0f, -4.0f);
        stage.max = Vector2(3.0f, 4.0f);
    }
    PBCameraView* view = nullptr;
    PBCameraView::Stage stage;
};

TEST_F(TradingCameraFit, TheLimitingDimensionSetsTheDistanceAndThePanIsOnlyWhatTheBandNeeds) {
    struct Row {
        const char* name;
        int w, h;
        bool aboveStrip;
        float besideMeter;
        Vector3 from, want;
    };
    const Row rows[] = {
        // Half width 3 / 0.8 = 3.75, over the aspect 0.5: a half height of 7.5.
        {"a narrow screen: the width", 500, 1000, false, 0.0f, Vector3(0, 0, -20),
         Vector3(0, 0, -7.5f)},
        // 1 - 2 * 100 / 500 = 0.6 of the width left of the meter: 2.5 / 0.6 = 4.17; / 0.5.
        {"the meter takes more than the margin", 500, 1000, false, 2.5f, Vector3(0, 0, -20),
         Vector3(0, 0, -8.3333f)},
        // Band 0.1 to 0.9 of the height: 8 / (2 * 0.8) = 5; the width needs only 3.75 / 2.
        {"a wide screen: the height", 2000, 1000, false, 0.0f, Vector3(0, 0, -20),
         Vector3(0, 0, -5)},
        // Band 0.3 to 0.9: 8 / 1.2 = 6.67; the box's bottom at 0.3 puts the camera 1.33 lower.
        {"a wide screen over the strip pans down", 2000, 1000, true, 0.0f, Vector3(0, 0, -20),
         Vector3(0, -1.3333f, -6.6667f)},
        // At a half height of 7.5 the camera may stand from 2 to 1 below the box's centre.
        {"a pan goes no further than the band needs", 500, 1000, true, 0.0f, Vector3(0, 0, -20),
         Vector3(0, -1, -7.5f)},
        // Without the strip, from 2 below to 2 above.
        {"no pan when the band holds the box", 500, 1000, false, 0.0f, Vector3(0, 1.5f, -20),
         Vector3(0, 1.5f, -7.5f)},
        // 3 % farther back than the fit, and showing it all: kept.
        {"a given framing that shows the stage is kept", 500, 1000, false, 0.0f,
         Vector3(0, 0.1f, -7.7f), Vector3(0, 0.1f, -7.7f)},
        // Farther back than 5 %: fitted.
        {"one leaving much room is not", 500, 1000, false, 0.0f, Vector3(0, 0.1f, -8.0f),
         Vector3(0, 0.1f, -7.5f)},
        {"nor one too near", 500, 1000, false, 0.0f, Vector3(0, 0, -7.0f), Vector3(0, 0, -7.5f)},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        stage.aboveStrip = r.aboveStrip;
        stage.besideMeter = r.besideMeter;
        const Vector3 at = view->Fit(stage, r.w, r.h, 90.0f, r.from);
        EXPECT_NEAR(at.x, r.want.x, 1e-3f);
        EXPECT_NEAR(at.y, r.want.y, 1e-3f);
        EXPECT_NEAR(at.z, r.want.z, 1e-3f);
    }
}

}  // namespace
