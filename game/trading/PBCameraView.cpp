#include "game/trading/PBCameraView.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"

namespace {

bool IsSet(const PBCameraView::Stage& s) {
    return s.max.x > s.min.x && s.max.y > s.min.y;
}

// How much farther back than the closest fit the given framing may stand and still be kept.
constexpr float kKeptSlack = 1.05f;

// A framing that follows a fitted one keeps its authored offset from the authored base, scaled
// by how much nearer or farther the fitted base stands from the stage than the authored one.
void Follow(PBCameraView::CameraView& view, const PBCameraView::CameraView& authored,
            const PBCameraView::CameraView& authoredBase,
            const PBCameraView::CameraView& fittedBase, float depth) {
    if (fittedBase.LocalPos == authoredBase.LocalPos) {
        view.LocalPos = authored.LocalPos;
        return;
    }
    const float was = depth - authoredBase.LocalPos.z, now = depth - fittedBase.LocalPos.z;
    const float scale = was > 0.0f ? now / was : 1.0f;
    view.LocalPos = fittedBase.LocalPos + (authored.LocalPos - authoredBase.LocalPos) * scale;
}

// The camera's lowest and highest heights that keep a stage's box inside its band, seen with a
// half height of hh on the stage's plane.
float Lowest(const PBCameraView::Stage& s, float top, float hh) {
    return s.max.y - 2.0f * hh * (top - 0.5f);
}
float Highest(const PBCameraView::Stage& s, float bottom, float hh) {
    return s.min.y + 2.0f * hh * (0.5f - bottom);
}

}  // namespace

void PBCameraView::OnCreate() {
    if (m_camera) {
        m_orgView.Name = "Org";
        m_orgView.LocalPos = m_camera->localPosition();
        m_orgView.LocalAngle = m_camera->localEulerAngles();
    }
    m_authoredIngame = m_ingameView;
    m_authoredGetObj = m_getObjView;
    m_authoredHome = m_homeView;
    m_authoredHomeVip = m_homeVipView;
    m_authoredWin = m_winView;
    m_view = m_homeView;
    FitViews(engine().screenWidth(), engine().screenHeight());
}

PBCameraView::Need PBCameraView::NeedOf(const Stage& stage, int w, int h, float fromX) const {
    const float width = static_cast<float>(std::max(1, w));
    const float height = static_cast<float>(std::max(1, h));
    // A banner keeps the bottom inset; the display's canvases stand on it, scaled to the rest.
    const int inset = std::clamp(Canvas::BottomInset(), 0, std::max(0, h - 1));
    const float scale = m_hudScaler ? m_hudScaler->ScaleFactorFor(w, h - inset) : 1.0f;
    // The screen kept by the display, in shares of the screen's height and width; a share is
    // capped so that a tiny window still gets a framing.
    const float banner = static_cast<float>(inset) / height;
    const float strip =
        stage.aboveStrip ? std::min(0.5f, banner + m_stripHeight * scale / height) : banner;
    const float hint =
        stage.aboveStrip ? std::min(0.5f, banner + m_hintTop * scale / height) : 0.0f;
    const float title = stage.belowTitle ? std::min(0.4f, m_titleHeight * scale / height) : 0.0f;
    const float meter = std::min(0.4f, m_meterWidth * scale / width);
    const float margin = std::clamp(m_margin, 0.0f, 0.2f);
    // Half the view's width on the stage's plane that the box needs around the camera's x.
    float halfW = std::max(stage.max.x - fromX, fromX - stage.min.x) / (1.0f - 2.0f * margin);
    if (stage.besideMeter > 0.0f)
        halfW = std::max(halfW, (stage.besideMeter - fromX) / (1.0f - 2.0f * meter));
    // The band the box's height must fit in, in shares of the view's height from the bottom.
    const float bottom = std::max(strip + margin, hint), top = 1.0f - std::max(margin, title);
    const float halfH =
        std::max(halfW * height / width, (stage.max.y - stage.min.y) / (2.0f * (top - bottom)));
    return {halfH, bottom, top};
}

Vector3 PBCameraView::Fit(const Stage& stage, int w, int h, float fov, Vector3 from) const {
    const Need need = NeedOf(stage, w, h, from.x);
    const float tanHalf = std::tan(fov * Mathf::Deg2Rad * 0.5f);
    // The framing as given is kept, exactly, where it shows the stage without leaving much room
    // (the screen shape it was made for).
    const float givenH = (stage.depth - from.z) * tanHalf;
    if (givenH >= need.halfH && givenH <= need.halfH * kKeptSlack &&
        from.y >= Lowest(stage, need.top, givenH) && from.y <= Highest(stage, need.bottom, givenH))
        return from;
    // Else the closest fit; the camera moves up or down only as far as the box needs.
    const float low = Lowest(stage, need.top, need.halfH);
    const float y = std::clamp(from.y, low, std::max(low, Highest(stage, need.bottom, need.halfH)));
    return Vector3(from.x, y, stage.depth - need.halfH / tanHalf);
}

bool PBCameraView::ShowsTop(const Stage& stage, int w, int h, float fov, Vector3 at) const {
    const Need need = NeedOf(stage, w, h, at.x);
    const float givenH = (stage.depth - at.z) * std::tan(fov * Mathf::Deg2Rad * 0.5f);
    return at.y >= Lowest(stage, need.top, givenH);
}

void PBCameraView::FitViews(int w, int h) {
    m_fitWidth = w;
    m_fitHeight = h;
    m_fitInset = Canvas::BottomInset();
    if (w <= 0 || h <= 0) return;
    const float fov = FieldOfView();
    if (IsSet(m_playStage)) {
        m_ingameView.LocalPos = Fit(m_playStage, w, h, fov, m_authoredIngame.LocalPos);
        Follow(m_homeView, m_authoredHome, m_authoredIngame, m_ingameView, m_playStage.depth);
        Follow(m_homeVipView, m_authoredHomeVip, m_authoredIngame, m_ingameView, m_playStage.depth);
        // The home page's title hangs from the top: where a home framing would put the opponent's
        // row under it (a screen wider than the framings were made for), the closest fit below
        // it.
        Stage home = m_playStage;
        home.belowTitle = true;
        for (CameraView* v : {&m_homeView, &m_homeVipView})
            if (!ShowsTop(home, w, h, fov, v->LocalPos))
                v->LocalPos = Fit(home, w, h, fov, v->LocalPos);
    }
    if (IsSet(m_closingStage)) {
        m_getObjView.LocalPos = Fit(m_closingStage, w, h, fov, m_authoredGetObj.LocalPos);
        Follow(m_winView, m_authoredWin, m_authoredGetObj, m_getObjView, m_closingStage.depth);
    }
    // The current target moves with its framing.
    for (const CameraView* v :
         {&m_homeView, &m_homeVipView, &m_ingameView, &m_getObjView, &m_winView})
        if (v->Name == m_view.Name) m_view.LocalPos = v->LocalPos;
}

float PBCameraView::FieldOfView() const {
    const Camera* cam = m_camera ? m_camera->GetComponent<Camera>() : nullptr;
    return cam ? cam->fieldOfView : 60.0f;
}

Vector3 PBCameraView::AuthoredShapeIngamePos() const {
    if (!IsSet(m_playStage) || m_fitWidth <= 0) return m_ingameView.LocalPos;
    // The same call FitViews makes on an authored-shape screen, so the result is the same there
    // to the last bit.
    return Fit(m_playStage, m_fitWidth, m_fitWidth * AUTHORED_H / AUTHORED_W, FieldOfView(),
               m_authoredIngame.LocalPos);
}

float PBCameraView::IngameZoom() const {
    const float was = m_playStage.depth - AuthoredShapeIngamePos().z;
    const float now = m_playStage.depth - m_ingameView.LocalPos.z;
    return was > 0.0f && now > 0.0f ? was / now : 1.0f;
}

Vector2 PBCameraView::IngameOverreach() const {
    const float tanHalf = std::tan(FieldOfView() * Mathf::Deg2Rad * 0.5f);
    const Vector3 d = m_ingameView.LocalPos - AuthoredShapeIngamePos();
    // Standing farther back (lower z) widens the view both ways; standing higher moves it up.
    const float wider = -d.z * tanHalf;
    return Vector2(wider - d.y, wider + d.y);
}

void PBCameraView::Home() {
    m_view = m_homeView;
    if (!m_camera) return;
    m_camera->SetLocalEulerAngles(m_homeView.LocalAngle);
    m_camera->SetLocalPosition(m_homeView.LocalPos + Vector3(0.0f, 0.0f, 2.0f));
}

void PBCameraView::SetView(const CameraView& view) {
    if (m_camera) {
        m_camera->SetLocalPosition(view.LocalPos);
        m_camera->SetLocalEulerAngles(view.LocalAngle);
    }
    m_view.SpeedFactor = view.SpeedFactor;
    m_timer = 1.25f;
}

void PBCameraView::OnLateFrame() {
    // A resized window, or a banner shown or gone, frames the views again.
    if (engine().screenWidth() != m_fitWidth || engine().screenHeight() != m_fitHeight ||
        Canvas::BottomInset() != m_fitInset)
        FitViews(engine().screenWidth(), engine().screenHeight());
    if (!m_camera) return;
    if (m_timer > 0.0f) {
        m_timer -= Time::deltaTime();
        return;
    }
    const float dt = Time::deltaTime();
    const float speed = m_view.SpeedFactor > 0.0f ? m_view.SpeedFactor : 1.0f;
    m_camera->SetLocalPosition(
        Mathf::SmoothDamp(m_camera->localPosition(), m_view.LocalPos, m_vel, 0.15f / speed, dt));
    // Angles glide in (-180, 180] so a turn never goes the long way round through 360.
    const Vector3 angle =
        Mathf::SmoothDamp(GetNegativeAngle(m_camera->localEulerAngles()),
                          GetNegativeAngle(m_view.LocalAngle), m_rotVel, 0.25f / speed, dt);
    m_camera->SetLocalEulerAngles(angle);
}

bool PBCameraView::IsMoveDone() const {
    if (!m_camera) return true;
    return glm::length(m_camera->localPosition() - m_view.LocalPos) <= 0.1f;
}

bool PBCameraView::IsRotateDone() const {
    if (!m_camera) return true;
    const Vector3 d =
        GetNegativeAngle(m_camera->localEulerAngles()) - GetNegativeAngle(m_view.LocalAngle);
    return glm::length(d) < 25.0f;
}

Vector3 PBCameraView::GetNegativeAngle(const Vector3& angles) {
    Vector3 a = angles;
    for (int i = 0; i < 3; ++i) a[i] = Mathf::WrapAngle(a[i]);
    return a;
}
