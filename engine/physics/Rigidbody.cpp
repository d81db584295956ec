#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/physics/bullet/BulletPhysicsWorld.h"

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    const float m = std::max(mass, 1e-7f);
    switch (mode) {
        case ForceMode::Force:
            m_force += force;
            break;
        case ForceMode::Acceleration:
            m_force += force * m;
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
            m_torque += torque;
            break;
        case ForceMode::Acceleration:
            m_angularAcceleration += torque;
            break;
        case ForceMode::Impulse:
            m_torqueImpulse += torque;
            break;
        case ForceMode::VelocityChange:
            angularVelocity += torque;
            break;
    }
}

void Rigidbody::MovePosition(const Vector3& p) {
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

void Rigidbody::OnEnable() {
    if (BulletPhysicsWorld* w = BulletPhysicsWorld::Of(engine())) w->AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (BulletPhysicsWorld* w = BulletPhysicsWorld::Of(engine())) w->RemoveBody(*this);
}
