#pragma once
#include <memory>

#include "engine/core/Assert.h"

/// Shared liveness flag of one engine object; handles read it to know their target is gone.
using AliveToken = std::shared_ptr<bool>;

/// Base of everything a handle can point at: carries the liveness flag.
class Object {
public:
    Object() : m_alive(std::make_shared<bool>(true)) {}
    virtual ~Object() { *m_alive = false; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    /// The flag handles share; false once the object is gone.
    const AliveToken& Token() const { return m_alive; }

private:
    AliveToken m_alive;
};

/// A handle to an engine object that turns null when its target is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : m_ptr(p) {
        if (p) m_alive = static_cast<const Object*>(p)->Token();
    }
    template <class U>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    /// The target, or nullptr when it is gone or was never set.
    T* get() const { return (m_ptr && *m_alive) ? m_ptr : nullptr; }
    /// The target; dereferencing a handle whose target is gone is a bug (test it first).
    T* operator->() const {
        DW_ASSERT(get(),
                  "a Ref to a destroyed or unset object was dereferenced: check it before use");
        return get();
    }
    T& operator*() const {
        DW_ASSERT(get(),
                  "a Ref to a destroyed or unset object was dereferenced: check it before use");
        return *get();
    }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }
    /// Forgets the target.
    void reset() {
        m_ptr = nullptr;
        m_alive.reset();
    }

private:
    T* m_ptr = nullptr;
    AliveToken m_alive;
};

// Comparisons as free templates: exact matches, so they never compete with the pointer
// conversion (C++20 also derives the reversed and != forms from them).
template <class T, class U>
bool operator==(const Ref<T>& a, const Ref<U>& b) {
    return a.get() == b.get();
}
template <class T, class U>
bool operator==(const Ref<T>& a, U* b) {
    return a.get() == b;
}
template <class T>
bool operator==(const Ref<T>& a, std::nullptr_t) {
    return a.get() == nullptr;
}
