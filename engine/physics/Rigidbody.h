#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

/// Axes a Rigidbody may not move along or turn about (flags, combinable with |).
enum class RigidbodyConstraints : unsigned {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};
/// Both sets of frozen axes.
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
/// The frozen axes common to both.
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<unsigned>(a) & static_cast<unsigned>(b));
}
/// Whether any of the flags is set.
constexpr bool HasAny(RigidbodyConstraints set, RigidbodyConstraints flags) {
    return (static_cast<unsigned>(set) & static_cast<unsigned>(flags)) != 0;
}

/// How AddForce and AddTorque read their vector.
enum class ForceMode {
    Force,           // mass-dependent, spread over the next step
    Acceleration,    // mass-independent, spread over the next step
    Impulse,         // mass-dependent, at once
    VelocityChange,  // mass-independent, at once
};

/// Moves its object by rigid-body physics. The fields are read before every physics step and
/// the pose and velocities written back after it. Velocity is set directly; a kinematic body
/// ignores velocity and forces and is moved by the game through its transform (it still pushes
/// dynamic bodies it runs into). The colliders on this object and below move with it.
class Rigidbody final : public Component {
    DW_COMPONENT(Rigidbody, Component)
public:
    /// Linear velocity in world units per second.
    Vector3 velocity{0.0f};
    /// Angular velocity in radians per second, world axes.
    Vector3 angularVelocity{0.0f};
    /// Whether the world's gravity pulls on the body.
    bool useGravity = true;
    /// Moved by the game, not by the simulation.
    bool isKinematic = false;
    /// Mass in kilograms (kept above a tiny minimum).
    float mass = 1.0f;
    /// Linear damping: the velocity shrinks by 1 / (1 + drag * dt) each step.
    float drag = 0.0f;
    /// Angular damping, in the same form.
    float angularDrag = 0.05f;
    /// Whether the body may fall asleep once it comes to rest (a sleeping body costs nothing
    /// until something wakes it); false keeps it simulated every step.
    bool canSleep = true;
    /// Axes the body may not move along or turn about.
    RigidbodyConstraints constraints = RigidbodyConstraints::None;

    /// Pushes the body at its centre (see ForceMode).
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    /// Turns the body about world axes (see ForceMode).
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    /// Moves the body to a world position; the next step sweeps it there, so a kinematic body
    /// pushes what lies in its way.
    void MovePosition(const Vector3& position);
    /// Turns the body to a world rotation at the next step.
    void MoveRotation(const Quaternion& q);
    /// The body's world position (its transform's).
    Vector3 position() const;
    /// The body's world rotation (its transform's).
    Quaternion rotation() const;
    /// The body's id in its engine: given once, never reused (see Collider::id).
    uint64_t id() { return m_id != 0 ? m_id : TakeId(); }

    /// What AddForce and AddTorque gathered for the next step, in the world's terms.
    struct PendingForces {
        Vector3 force{0.0f};                // Force and Acceleration modes, at the centre
        Vector3 torque{0.0f};               // Force mode
        Vector3 angularAcceleration{0.0f};  // Acceleration mode: the world scales it by dt
        Vector3 torqueImpulse{0.0f};        // Impulse mode: the world turns it by the inertia
    };
    /// Hands the gathered forces to the world for one step and clears them.
    PendingForces TakePendingForces();

    /// Joins the physics world.
    void OnEnable() final;
    /// Leaves the physics world.
    void OnDisable() final;

private:
    uint64_t TakeId();
    PendingForces m_pending;  // cleared as the world takes it, before each step
    uint64_t m_id = 0;        // 0 until first asked
};
