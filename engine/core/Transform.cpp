/*
 * Stores only local position, rotation and scale, and derives world values through the parent
 * chain. World setters convert into the parent's space and store local values again. A change of
 * pose or parent ends in Moved, which drops cached matrices down the subtree; the next matrix read
 * rebuilds them, parents first. Changes to links or sibling order also report to the engine, so
 * that cached active states are worked out again.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Assert.h"
#include "engine/core/Mathf.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

Transform::~Transform() {
    // The owning object detaches children before it goes; this only unhooks from the parent.
    Detach();
    for (Transform* c : m_children) {
        c->m_parent = nullptr;
        c->Moved();
    }
}

Quaternion Transform::FromEuler(const Vector3& e) {
    const Quaternion qx = glm::angleAxis(e.x * Mathf::Deg2Rad, Vector3(1, 0, 0));
    const Quaternion qy = glm::angleAxis(e.y * Mathf::Deg2Rad, Vector3(0, 1, 0));
    const Quaternion qz = glm::angleAxis(e.z * Mathf::Deg2Rad, Vector3(0, 0, 1));
    // Applied about z first, then x, then y.
    return glm::normalize(qy * qx * qz);
}

Vector3 Transform::ToEuler(const Quaternion& qIn) {
    const Quaternion q = glm::normalize(qIn);
    const glm::mat3 m = glm::mat3_cast(q);
    // m = Ry * Rx * Rz; column-major: m[col][row].
    const float sx = -m[2][1];
    float x, y, z;
    // Beyond about 89.74 degrees of x, its cosine, which scales both atan2 pairs below, drops
    // under 0.0045 and y and z can no longer be told apart.
    if (std::fabs(sx) < 0.99999f) {
        x = std::asin(Mathf::Clamp(sx, -1.0f, 1.0f));
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold all of the turn into y.
        x = sx > 0 ? Mathf::PI / 2 : -Mathf::PI / 2;
        // Looking straight along the pole, only a combination of y and z survives: (90, 50, 20)
        // reads back as (90, 30, 0), the same rotation.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    auto wrap = [](float rad) {
        float d = std::fmod(rad * Mathf::Rad2Deg, 360.0f);
        if (d < 0) d += 360.0f;
        // A tiny negative angle plus 360 can round to exactly 360 in float; this keeps the range
        // half-open. An ordinary -90 has already become 270.
        if (d >= 360.0f) d -= 360.0f;
        return d;
    };
    return Vector3(wrap(x), wrap(y), wrap(z));
}

void Transform::Moved() {
    // Nothing below has a cache or a count anyone read: there is nothing to tell.
    if (!m_worldValid && !m_inverseValid && !m_countSeen) return;
    // With the flags cleared, moving a parent twice with no read in between walks its subtree at
    // most once.
    m_worldValid = m_inverseValid = m_countSeen = false;
    ++m_changeCount;
    for (Transform* c : m_children) c->Moved();
}

Matrix4 Transform::localToWorldMatrix() const {
    if (!m_worldValid) {
        // Applies right to left: scale, rotation, translation. With scale 2, no rotation and
        // position (5, 0, 0), the local point (1, 0, 0) lands at (7, 0, 0).
        const Matrix4 local = glm::translate(Matrix4(1.0f), m_localPosition) *
                              glm::mat4_cast(m_localRotation) *
                              glm::scale(Matrix4(1.0f), m_localScale);
        // The recursive call leaves the parent's matrix cached as well, which is what allows Moved
        // to stop at a stale node.
        m_world = m_parent ? m_parent->localToWorldMatrix() * local : local;
        m_worldValid = true;
    }
    return m_world;
}

Matrix4 Transform::worldToLocalMatrix() const {
    if (!m_inverseValid) {
        // Going through the world matrix makes it valid too, so a valid inverse implies a valid
        // world matrix.
        m_worldInverse = glm::inverse(localToWorldMatrix());
        m_inverseValid = true;
    }
    return m_worldInverse;
}

Vector3 Transform::position() const {
    return m_parent ? m_parent->TransformPoint(m_localPosition) : m_localPosition;
}

void Transform::SetPosition(const Vector3& p) {
    m_localPosition = m_parent ? m_parent->InverseTransformPoint(p) : p;
    Moved();
}

// Multiplies rotations up the chain without using the matrices, so scale does not enter the
// result.
Quaternion Transform::rotation() const {
    return m_parent ? glm::normalize(m_parent->rotation() * m_localRotation) : m_localRotation;
}

void Transform::SetRotation(const Quaternion& q) {
    // Takes the parent's turn out first: under a parent turned 90 degrees about y, a world turn of
    // 120 about y is stored as 30.
    m_localRotation =
        m_parent ? glm::normalize(glm::inverse(m_parent->rotation()) * q) : glm::normalize(q);
    Moved();
}

Vector3 Transform::lossyScale() const {
    return m_parent ? m_parent->lossyScale() * m_localScale : m_localScale;
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
    return Vector3(localToWorldMatrix() * Vector4(p, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    return Vector3(worldToLocalMatrix() * Vector4(p, 1.0f));
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
    const Vector3 dir = target - position();
    // A target at the transform's own position gives no direction to normalize, so the rotation
    // stays as it is.
    if (glm::length(dir) < 1e-6f) return;
    // The left-handed form turns local +z towards the target, in agreement with forward().
    SetRotation(glm::quatLookAtLH(glm::normalize(dir), worldUp));
}

void Transform::Detach() {
    if (!m_parent) return;
    auto& sib = m_parent->m_children;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    m_parent = nullptr;
    Moved();
    HierarchyChanged();
}

void Transform::HierarchyChanged() const {
    if (const SceneObject* o = gameObject()) o->HierarchyChanged();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == m_parent) return;
    // A cycle would orphan the subtree: refuse it.
    DW_ASSERT(!parent || !parent->IsChildOf(this),
              "SetParent would make a transform its own ancestor: detach the new parent from this "
              "subtree first");
    // IsChildOf counts the transform itself, so passing this as its own parent is refused too.
    if (parent && parent->IsChildOf(this)) return;
    // The active state and world pose must be read before Detach, which changes what they are
    // derived from.
    const bool wasActive = gameObject() && gameObject()->activeInHierarchy();
    const Vector3 pos = position();
    const Quaternion rot = rotation();
    const Vector3 scale = lossyScale();
    Detach();
    m_parent = parent;
    Moved();
    if (parent) parent->m_children.push_back(this);
    HierarchyChanged();
    if (worldPositionStays) {
        SetPosition(pos);
        SetRotation(rot);
        // Divides the new parent's scale out: a world scale of 6 under a parent scale of 2 is
        // stored as 3. An axis where the parent's scale is 0 keeps the world value.
        const Vector3 ps = parent ? parent->lossyScale() : Vector3(1.0f);
        m_localScale =
            Vector3(ps.x != 0 ? scale.x / ps.x : scale.x, ps.y != 0 ? scale.y / ps.y : scale.y,
                    ps.z != 0 ? scale.z / ps.z : scale.z);
        Moved();
    }
    // A new parent that is inactive (or active) changes what is active below us.
    if (gameObject()) {
        const bool nowActive = gameObject()->activeInHierarchy();
        // Runs before the adoption below, so hooks called from here see the new parent but still
        // the old scene.
        if (nowActive != wasActive) gameObject()->PropagateActive(nowActive);
        // Moving under a parent of another scene moves the object into that scene.
        if (parent && parent->gameObject() &&
            parent->gameObject()->scene() != gameObject()->scene())
            parent->gameObject()->scene()->Adopt(gameObject());
    }
}

size_t Transform::GetSiblingIndex() const {
    if (!m_parent)
        return gameObject() && gameObject()->scene()
                   ? gameObject()->scene()->RootIndex(gameObject())
                   : 0;
    const auto& sib = m_parent->m_children;
    return static_cast<size_t>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(size_t index) {
    // Root order comes from the scene's object list, so a root is left where it is.
    if (!m_parent) return;
    auto& sib = m_parent->m_children;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    // The index counts the siblings after removal: in A, B, C, moving A to 1 gives B, A, C. Asking
    // for 3 is clamped to 2 and gives B, C, A, which SetAsLastSibling relies on.
    index = std::min(index, sib.size());
    sib.insert(sib.begin() + static_cast<std::ptrdiff_t>(index), this);
    HierarchyChanged();
}

void Transform::SetAsLastSibling() {
    if (m_parent) SetSiblingIndex(m_parent->m_children.size());
}

Transform* Transform::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Transform* c : m_children) {
        if (!c->gameObject() || c->gameObject()->name() != head) continue;
        if (slash == std::string_view::npos) return c;
        // A failed branch does not end the search: if two children share a name and only the
        // second has the rest of the path, the second is still reached.
        if (Transform* t = c->Find(path.substr(slash + 1))) return t;
    }
    return nullptr;
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->m_parent) t = t->m_parent;
    return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform* t) const {
    for (const Transform* p = this; p; p = p->m_parent)
        if (p == t) return true;
    return false;
}
