/*
 * Splits the work between two callbacks: OnGui moves the alpha and draws the picture, while
 * OnFrame reads that alpha to decide when a scene may load or activate. LoadScene starts loading
 * at once and fades to black when the load is nearly done; LoadSceneAsync goes black first and
 * loads afterwards. Both end in the same held operation, released at full black.
 */
#include "game/services/FadeOutScreen.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/render/GUI.h"
#include "engine/render/Texture2D.h"

namespace {
std::shared_ptr<Texture2D> LoadPicture(Engine& engine) {
    if (auto tex = engine.resources().Load<Texture2D>(FadeOutScreen::TEXTURE_PATH)) return tex;
    // Without the content's picture the overlay still has to cover the screen.
    return Texture2D::Solid(4, 4, Color::Black());
}
}  // namespace

void FadeOutScreen::OnCreate() {
    m_fadeOutTexture = LoadPicture(engine());
    m_fAlpha = 0.0f;
    m_nFadeDir = -1;
}

float FadeOutScreen::LoadScene(const std::string& sScene, float speed) {
    if (sScene.empty()) {
        m_async.reset();
        return 0.0f;
    }
    m_async = engine().scenes().LoadSceneAsync(sScene, LoadSceneMode::Single);
    // Holding activation keeps the new scene from appearing before OnFrame sees full black.
    if (m_async) m_async->allowSceneActivation = false;
    m_fSpeedFactor = speed;
    m_nFadeDir = -1;
    return 1.0f / m_fFadeSpeed;
}

void FadeOutScreen::LoadSceneAsync(const std::string& sScene, float speed) {
    m_async.reset();
    if (sScene.empty()) return;
    m_nFadeDir = 1;
    m_sceneToLoad = sScene;
    m_fSpeedFactor = speed;
}

float FadeOutScreen::BeginFade(int direction, float fSpeedFactor) {
    m_nFadeDir = direction;
    m_fSpeedFactor = fSpeedFactor;
    // The time for a full fade: speed 2 at factor 0.5 takes 1 s.
    return 1.0f / (m_fFadeSpeed * fSpeedFactor);
}

bool FadeOutScreen::IsFinished(int nDir) const {
    return nDir == -1 ? m_fAlpha <= 0.001f : m_fAlpha >= 0.999f;
}

void FadeOutScreen::OnFrame() {
    if (m_async && !m_async->allowSceneActivation && m_async->progress() >= 0.9f) {
        // An overlay not yet heading for black is turned round at factor 1, whatever speed
        // LoadScene was given; a fade to black already under way keeps its own.
        if (m_nFadeDir != 1) {
            m_nFadeDir = 1;
            m_fSpeedFactor = 1.0f;
        }
        if (m_fAlpha >= 0.999f) m_async->allowSceneActivation = true;
    }
    // This follows the activation check, so a load started here is released on a later frame at
    // the earliest.
    if (!m_sceneToLoad.empty() && m_nFadeDir == 1 && m_fAlpha >= 0.999f) {
        m_async = engine().scenes().LoadSceneAsync(m_sceneToLoad, LoadSceneMode::Single);
        if (m_async) m_async->allowSceneActivation = false;
        m_sceneToLoad.clear();
    }
}

void FadeOutScreen::OnGui() {
    if (!m_fadeOutTexture) m_fadeOutTexture = LoadPicture(engine());
    m_fAlpha += m_fFadeSpeed * static_cast<float>(m_nFadeDir) * Time::deltaTime() * m_fSpeedFactor;
    m_fAlpha = std::clamp(m_fAlpha, 0.0f, 1.0f);
    if (m_fAlpha <= 0.00001f) return;
    // The GUI colour and depth are shared state, so they are put back after drawing.
    const Color keep = GUI::color();
    const int keepDepth = GUI::depth();
    GUI::color() = Color(1, 1, 1, m_fAlpha);
    GUI::depth() = m_fDrawDept;
    GUI::DrawTexture(Rect(0, 0, static_cast<float>(engine().screenWidth()),
                          static_cast<float>(engine().screenHeight())),
                     m_fadeOutTexture);
    GUI::color() = keep;
    GUI::depth() = keepDepth;
}
