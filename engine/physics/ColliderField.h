#pragma once
#include <cstdint>
#include <utility>

/// A collider setting that counts its changes in its collider's change counter, so the physics
/// world re-describes a collider only when one of its settings moved on. A field is made with
/// the counter it bumps, so no setting can be added without being counted. Read it as the
/// value; set it by assignment, or change it in place through Edit().
template <class T>
class ColliderField {
public:
    ColliderField(uint64_t& changes, T value) : m_changes(changes), m_value(std::move(value)) {}
    ColliderField(const ColliderField&) = delete;
    ColliderField& operator=(const ColliderField&) = delete;

    ColliderField& operator=(T value) {
        m_value = std::move(value);
        ++m_changes;
        return *this;
    }
    operator const T&() const { return m_value; }
    const T& value() const { return m_value; }
    const T* operator->() const { return &m_value; }
    /// The value to change in place (a hull's points): counted as changed now, so change it
    /// before the next physics step and take it again for a later change.
    T& Edit() {
        ++m_changes;
        return m_value;
    }

private:
    uint64_t& m_changes;
    T m_value;
};
