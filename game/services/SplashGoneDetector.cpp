#include "game/services/SplashGoneDetector.h"

#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

namespace Zev {

void SplashGoneDetector::OnStart() {
    tex = std::make_shared<Texture2D>(1, 1, Color::Black());
    StartRoutine(Sample());
}

Routine SplashGoneDetector::Sample() {
    for (;;) {
        co_await EndOfFrame();
        int w = 0, h = 0;
        std::vector<uint8_t> rgba;
        // Nothing drawn yet (or no renderer that draws): try again next frame.
        if (!engine().renderer().ReadPixels(w, h, rgba) || w <= 0 || h <= 0) continue;
        // Rows come top first: the bottom row is the last one.
        const size_t at =
            (static_cast<size_t>(h - 1) * static_cast<size_t>(w) + static_cast<size_t>(w / 2)) * 4;
        const Color c(rgba[at] / 255.0f, rgba[at + 1] / 255.0f, rgba[at + 2] / 255.0f, 1.0f);
        tex->SetPixel(0, 0, c);
        if (tex->GetPixel(0, 0).r == 1.0f) {
            if (onSplashScreenHidden) onSplashScreenHidden();
            co_return;
        }
    }
}

}  // namespace Zev
