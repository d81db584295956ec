/*
 * Gathers pushes between steps: lasting ones add up in m_pending until the world takes them, while
 * instant ones change the velocity fields at once, except an angular impulse, which waits for the
 * inertia.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    // The floor keeps an impulse on a massless body from dividing by zero.
    const float m = std::max(mass, 1e-7f);
    switch (mode) {
        case ForceMode::Force:
            m_pending.force += force;
            break;
        case ForceMode::Acceleration:
            // Turned into a force here: acceleration 3 on mass 2 adds 6, which the world divides
            // by the mass again.
            m_pending.force += force * m;
            break;
        case ForceMode::Impulse:
            velocity += force / m;
            break;
        case ForceMode::VelocityChange:
            velocity += force;
            break;
    }
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    // Only the world knows the inertia: it turns the first three modes into turning.
    switch (mode) {
        case ForceMode::Force:
            m_pending.torque += torque;
            break;
        case ForceMode::Acceleration:
            m_pending.angularAcceleration += torque;
            break;
        case ForceMode::Impulse:
            m_pending.torqueImpulse += torque;
            break;
        case ForceMode::VelocityChange:
            angularVelocity += torque;
            break;
    }
}

void Rigidbody::MovePosition(const Vector3& p) {
    // Writes the transform at once; the world notices the change at its next sync.
    transform()->SetPosition(p);
}

void Rigidbody::MoveRotation(const Quaternion& q) {
    transform()->SetRotation(q);
}

Vector3 Rigidbody::position() const {
    return transform()->position();
}

Quaternion Rigidbody::rotation() const {
    return transform()->rotation();
}

uint64_t Rigidbody::TakeId() {
    m_id = engine().NewObjectId();
    return m_id;
}

Rigidbody::PendingForces Rigidbody::TakePendingForces() {
    // Returns the sums and zeroes them together, so no push counts in two steps.
    return std::exchange(m_pending, PendingForces{});
}

void Rigidbody::OnEnable() {
    engine().physics().AddBody(*this);
}

void Rigidbody::OnDisable() {
    engine().physics().RemoveBody(*this);
}
