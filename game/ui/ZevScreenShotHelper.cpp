/*
 * Copies a rectangle of the drawn frame into PNG bytes and, in the saving variants, writes them to
 * one fixed file. CaptureRect picks the area, ReadPng clips, flips and encodes it, and Write
 * stores the result. Failure travels as empty values: no frame or no overlap gives empty bytes,
 * and these or a missing data directory give an empty path. TakeScreenshot2 does the same work as
 * a routine that waits for the end of the frame.
 */
#include "game/ui/ZevScreenShotHelper.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/render/ImageConversion.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/services/FadeOutScreen.h"

namespace {
// Empty bytes or an empty path count as failure here, so callers can pass on what ReadPng and
// GetScreenShotPath return unchecked.
bool Write(const std::string& path, const std::vector<uint8_t>& png) {
    return !path.empty() && !png.empty() && ImageConversion::WriteFile(path, png);
}
Rect WholeScreen() {
    Engine& e = Engine::Get();
    return Rect(0, 0, static_cast<float>(e.screenWidth()), static_cast<float>(e.screenHeight()));
}
}  // namespace

std::string ZevScreenShotHelper::GetScreenShotPath() {
    const std::string& dir = Engine::Get().options().dataDir;
    return dir.empty() ? std::string() : (std::filesystem::path(dir) / FILE_NAME).string();
}

Rect ZevScreenShotHelper::CaptureRect(RectTransform* TL, RectTransform* TR, RectTransform* BL,
                                      RectTransform* BR) {
    // The bottom-right marker is only tested for presence; the other three already fix the
    // rectangle.
    return TL && TR && BL && BR ? MarkerRect(TL, TR, BL) : WholeScreen();
}

Rect ZevScreenShotHelper::MarkerRect(RectTransform* TL, RectTransform* TR, RectTransform* BL) {
    const Vector2 tl = RectTransformUtility::WorldToScreenPoint(nullptr, TL->position());
    const Vector2 tr = RectTransformUtility::WorldToScreenPoint(nullptr, TR->position());
    const Vector2 bl = RectTransformUtility::WorldToScreenPoint(nullptr, BL->position());
    // Top-left (100, 900), top-right (500, 900) and bottom-left (100, 200) give x 100, y 200,
    // width 400 and height 700.
    return Rect(std::floor(tl.x), std::floor(bl.y), std::floor(std::abs(tl.x - tr.x)),
                std::floor(std::abs(tl.y - bl.y)));
}

std::vector<uint8_t> ZevScreenShotHelper::ReadPng(const Rect& area) {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    if (!Engine::Get().renderer().ReadPixels(w, h, rgba)) return {};
    // Clip to the frame: markers off screen give a smaller picture, never a read past it.
    const int x0 = std::clamp(static_cast<int>(area.x), 0, w);
    const int y0 = std::clamp(static_cast<int>(area.y), 0, h);
    // The far edges are exclusive: x = -50 with a width of 200 gives x0 = 0 and x1 = 150, so
    // columns 0 to 149 are kept.
    const int x1 = std::clamp(static_cast<int>(area.x + area.width), 0, w);
    const int y1 = std::clamp(static_cast<int>(area.y + area.height), 0, h);
    if (x1 <= x0 || y1 <= y0) return {};
    std::vector<uint8_t> rgb;
    rgb.reserve(static_cast<size_t>(x1 - x0) * static_cast<size_t>(y1 - y0) * 3);
    // Screen y counts from the bottom; the read-back rows from the top.
    for (int y = y1 - 1; y >= y0; --y) {
        // In a frame 100 rows high, y = 99 is read-back row 0 and y = 0 is row 99.
        const size_t row = static_cast<size_t>(h - 1 - y) * static_cast<size_t>(w);
        for (int x = x0; x < x1; ++x) {
            // The source has four bytes a pixel; the fourth is dropped.
            const size_t at = (row + static_cast<size_t>(x)) * 4;
            rgb.insert(rgb.end(), {rgba[at], rgba[at + 1], rgba[at + 2]});
        }
    }
    return ImageConversion::EncodePng(x1 - x0, y1 - y0, 3, rgb);
}

Routine ZevScreenShotHelper::TakeScreenshot2() {
    m_isProcessing = true;
    const Rect area =
        CaptureRect(m_topLeft.get(), m_topRight.get(), m_bottomLeft.get(), m_bottomRight.get());
    co_await EndOfFrame();
    const std::vector<uint8_t> png = ReadPng(area);
    // The fade starts after the pixels are read, so the flash stays out of the picture.
    if (FadeOutScreen* fade = FadeOutScreen::Instance()) {
        fade->Reset(1.0f);
        fade->BeginFade(-1, 0.15f);
    }
    const std::string path = GetScreenShotPath();
    m_screenShotPath = Write(path, png) ? path : std::string();
    Debug::Log(m_screenShotPath);
    m_isProcessing = false;
}

std::vector<uint8_t> ZevScreenShotHelper::TakeScreenshot() {
    m_isProcessing = true;
    return ReadPng(
        CaptureRect(m_topLeft.get(), m_topRight.get(), m_bottomLeft.get(), m_bottomRight.get()));
}

std::string ZevScreenShotHelper::TakeScreenshotAndSave() {
    const std::string path = GetScreenShotPath();
    return Write(path, ReadPng(CaptureRect(m_topLeft.get(), m_topRight.get(), m_bottomLeft.get(),
                                           m_bottomRight.get())))
               ? path
               : std::string();
}

std::string ZevScreenShotHelper::TakeScreenshotStatic(RectTransform* TL, RectTransform* TR,
                                                      RectTransform* BL, RectTransform* BR) {
    const std::string path = GetScreenShotPath();
    if (path.empty()) return "";
    std::error_code ec;
    // Removed first so that an older picture does not outlive a failed capture; the error code
    // form does not throw.
    std::filesystem::remove(path, ec);
    return Write(path, ReadPng(CaptureRect(TL, TR, BL, BR))) ? path : std::string();
}
