#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

/// Position, rotation and scale in a parent-child hierarchy. Euler angles are degrees applied
/// about z, then x, then y, and read back in [0, 360). The world matrix is kept until this
/// transform or one above it changes, so reading world poses does not walk the parents; a change
/// counter tells a copy of the world pose (the physics world's, say) whether it is out of date.
class Transform : public Component {
    DW_COMPONENT(Transform, Component)
public:
    ~Transform() override;

    /// Position relative to the parent.
    const Vector3& localPosition() const { return m_localPosition; }
    void SetLocalPosition(const Vector3& p) {
        m_localPosition = p;
        Moved();
    }
    /// Rotation relative to the parent.
    const Quaternion& localRotation() const { return m_localRotation; }
    void SetLocalRotation(const Quaternion& q) {
        m_localRotation = glm::normalize(q);
        Moved();
    }
    /// Scale relative to the parent.
    const Vector3& localScale() const { return m_localScale; }
    void SetLocalScale(const Vector3& s) {
        m_localScale = s;
        Moved();
    }
    /// Local rotation as Euler angles in degrees.
    Vector3 localEulerAngles() const { return ToEuler(m_localRotation); }
    void SetLocalEulerAngles(const Vector3& e) {
        m_localRotation = FromEuler(e);
        Moved();
    }

    /// World position.
    Vector3 position() const;
    void SetPosition(const Vector3& p);
    /// World rotation.
    Quaternion rotation() const;
    void SetRotation(const Quaternion& q);
    /// World rotation as Euler angles in degrees.
    Vector3 eulerAngles() const { return ToEuler(rotation()); }
    void SetEulerAngles(const Vector3& e) { SetRotation(FromEuler(e)); }
    /// World scale, ignoring skew.
    Vector3 lossyScale() const;

    /// Moves on whenever the world pose may have changed: a new local position, rotation or scale
    /// here or above, or a new parent. An unchanged count means an unchanged world pose, so a
    /// copy of it need not be read again. Costs a compare when nothing moved.
    uint64_t changeCount() const {
        // Moved() stops below nodes nobody reads, so a count handed out marks the path up.
        for (const Transform* t = this; t && !t->m_countSeen; t = t->m_parent)
            t->m_countSeen = true;
        return m_changeCount;
    }

    /// Local space to world space.
    Matrix4 localToWorldMatrix() const;
    /// World space to local space.
    Matrix4 worldToLocalMatrix() const;
    /// A local point in world space.
    Vector3 TransformPoint(const Vector3& p) const;
    /// A world point in local space.
    Vector3 InverseTransformPoint(const Vector3& p) const;
    /// A local direction in world space (rotation only).
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    /// A world direction in local space (rotation only).
    Vector3 InverseTransformDirection(const Vector3& d) const {
        return glm::inverse(rotation()) * d;
    }
    /// Local +z in world space.
    Vector3 forward() const { return rotation() * Vector3(0, 0, 1); }
    /// Local +y in world space.
    Vector3 up() const { return rotation() * Vector3(0, 1, 0); }
    /// Local +x in world space.
    Vector3 right() const { return rotation() * Vector3(1, 0, 0); }
    /// Moves by a world-space offset.
    void Translate(const Vector3& d) { SetPosition(position() + d); }
    /// Rotates by Euler angles in local space.
    void Rotate(const Vector3& euler) {
        m_localRotation = glm::normalize(m_localRotation * FromEuler(euler));
        Moved();
    }
    /// Turns so that forward points at a world point.
    void LookAt(const Vector3& target, const Vector3& worldUp = Vector3(0, 1, 0));

    /// The parent, or nullptr at the root.
    Transform* parent() const { return m_parent; }
    /// Moves under a new parent (nullptr: to the root), keeping the world pose or the local one.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    /// Number of children.
    size_t childCount() const { return m_children.size(); }
    /// The i-th child, in order.
    Transform* GetChild(size_t i) const { return i < m_children.size() ? m_children[i] : nullptr; }
    /// Index among the parent's children.
    size_t GetSiblingIndex() const;
    /// Moves to an index among the parent's children.
    void SetSiblingIndex(size_t index);
    /// Moves to the end of the parent's children.
    void SetAsLastSibling();
    /// Moves to the start of the parent's children.
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    /// A descendant by a "/"-separated path of names, or nullptr.
    Transform* Find(std::string_view path) const;
    /// The root of this hierarchy.
    Transform* root() const;
    /// Whether this is t or below t.
    bool IsChildOf(const Transform* t) const;

    /// Euler angles in degrees (z, then x, then y) to a rotation.
    static Quaternion FromEuler(const Vector3& e);
    /// A rotation to Euler angles in degrees in [0, 360).
    static Vector3 ToEuler(const Quaternion& q);

private:
    friend class SceneObject;
    friend class Scene;
    friend class Engine;
    void Detach();
    // This transform or one above it changed: the world matrices of the subtree are stale.
    void Moved();
    // A new parent, a child more or less, a new sibling order.
    void HierarchyChanged() const;

    Vector3 m_localPosition{0.0f};
    Quaternion m_localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 m_localScale{1.0f};
    Transform* m_parent = nullptr;
    std::vector<Transform*> m_children;
    // The world matrix and its inverse, worked out when first asked after a change. A valid
    // cache implies a valid parent cache, so a stale transform has a stale subtree below it.
    mutable Matrix4 m_world{1.0f}, m_worldInverse{1.0f};
    mutable bool m_worldValid = false, m_inverseValid = false;
    // Bumped by each change that reaches this transform. A change reaches it while its cache is
    // valid or its count was read since the last bump (m_countSeen); both flags, when set, are
    // set on the parent too, so a change stops only above a subtree that nobody looks at.
    uint64_t m_changeCount = 0;
    mutable bool m_countSeen = false;
};
