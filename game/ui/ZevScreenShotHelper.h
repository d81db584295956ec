#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Rect.h"

class RectTransform;

/// Takes screenshots of the screen area between four markers (the whole screen unless all four
/// are set) as PNG, and
/// keeps the last one in "sceenshot.png" in the app's data directory. The timed take flashes the
/// fade overlay, as a camera would.
class ZevScreenShotHelper : public Component {
    DW_COMPONENT(ZevScreenShotHelper, Component)
public:
    /// The file name, spelled as the stored path has always been.
    static constexpr const char* FILE_NAME = "sceenshot.png";

    Ref<RectTransform> m_topLeft, m_topRight, m_bottomRight, m_bottomLeft;
    bool m_isProcessing = true;
    std::string m_screenShotPath;

    /// At the end of the frame: reads and encodes the area, flashes, writes the file.
    Routine TakeScreenshot2();
    /// The area's PNG bytes now (empty when nothing is drawn).
    std::vector<uint8_t> TakeScreenshot();
    /// Writes the area now; answers the path, or "" when nothing was written.
    std::string TakeScreenshotAndSave();
    /// Replaces the file with the markers' area (the whole screen unless all four are given);
    /// answers the path, or "" when nothing was written.
    static std::string TakeScreenshotStatic(RectTransform* TL, RectTransform* TR, RectTransform* BL,
                                            RectTransform* BR);
    /// The file in the app's data directory ("" without one).
    static std::string GetScreenShotPath();
    /// The markers' rectangle when all four are given, else the whole screen.
    static Rect CaptureRect(RectTransform* TL, RectTransform* TR, RectTransform* BL,
                            RectTransform* BR);
    /// The screen rectangle (pixels, origin bottom-left) between the markers.
    static Rect MarkerRect(RectTransform* TL, RectTransform* TR, RectTransform* BL);
    /// PNG bytes of a screen rectangle of the last drawn frame, RGB; empty when none is drawn.
    static std::vector<uint8_t> ReadPng(const Rect& area);
};
