#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"

int Camera::PixelWidth() const {
    return std::max(1, engine().screenWidth());
}
int Camera::PixelHeight() const {
    return std::max(1, engine().screenHeight());
}

float Camera::aspect() const {
    return static_cast<float>(PixelWidth()) / static_cast<float>(PixelHeight());
}

namespace {
// The enabled cameras, in the order they were enabled: main() is asked many times a frame (every
// camera canvas, every screen-point conversion), so it must not walk the scenes.
std::vector<Ref<Camera>>& Enabled(Engine& engine) {
    return engine.ui().cameras;
}
}  // namespace

void Camera::OnEnable() {
    Enabled(engine()).emplace_back(this);
}

void Camera::OnDisable() {
    auto& list = Enabled(engine());
    std::erase_if(list, [this](const Ref<Camera>& c) { return !c || c.get() == this; });
}

Camera* Camera::main() {
    Camera* first = nullptr;
    for (const Ref<Camera>& ref : Enabled(Engine::Get())) {
        Camera* c = ref.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        if (c->CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

Matrix4 Camera::worldToCameraMatrix() const {
    // Camera space keeps the world's handedness: +z is forward.
    const Quaternion r = transform()->rotation();
    return glm::mat4_cast(glm::inverse(r)) *
           glm::translate(Matrix4(1.0f), -transform()->position());
}

Matrix4 Camera::projectionMatrix() const {
    // A left-handed perspective: points with larger z are further away.
    return glm::perspectiveLH_NO(fieldOfView * Mathf::Deg2Rad, aspect(), nearClipPlane,
                                 farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& p) const {
    const Vector4 cam = worldToCameraMatrix() * Vector4(p, 1.0f);
    const Vector4 clip = projectionMatrix() * cam;
    if (clip.w == 0.0f) return Vector3(0.5f, 0.5f, cam.z);
    const Vector3 ndc = Vector3(clip) / clip.w;
    return Vector3(ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, cam.z);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& p) const {
    const Vector3 v = WorldToViewportPoint(p);
    return Vector3(v.x * PixelWidth(), v.y * PixelHeight(), v.z);
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& v) const {
    // Go through camera space: at distance z the view spans 2 z tan(fov / 2) vertically.
    const float halfH = std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f) * v.z;
    const float halfW = halfH * aspect();
    const Vector3 cam((v.x * 2.0f - 1.0f) * halfW, (v.y * 2.0f - 1.0f) * halfH, v.z);
    return transform()->position() + transform()->rotation() * cam;
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& p) const {
    return ViewportToWorldPoint(Vector3(p.x / PixelWidth(), p.y / PixelHeight(), p.z));
}

Ray Camera::ScreenPointToRay(const Vector2& p) const {
    const Vector3 onNear = ScreenToWorldPoint(Vector3(p, 1.0f));
    Ray r;
    r.origin = transform()->position();
    r.direction = glm::normalize(onNear - r.origin);
    r.origin = ScreenToWorldPoint(Vector3(p, nearClipPlane));
    return r;
}
