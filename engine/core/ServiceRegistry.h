#pragma once
#include <memory>
#include <utility>
#include <vector>

/// The services one engine owns, keyed by type: at most one value of each type, made on first
/// use or installed, and destroyed with the registry in the reverse order they were added (a
/// service made while another one was being set up goes first). Nothing here is shared between
/// registries, so a second engine never sees the first one's services.
class ServiceRegistry {
public:
    ServiceRegistry() = default;
    ~ServiceRegistry() { Clear(); }
    ServiceRegistry(const ServiceRegistry&) = delete;
    ServiceRegistry& operator=(const ServiceRegistry&) = delete;

    /// The T, or nullptr when none was made or installed.
    template <class T>
    T* Find() const {
        for (const Entry& e : m_entries)
            if (e.key == Key<T>()) return static_cast<T*>(e.value.get());
        return nullptr;
    }
    /// The T, default-made on first use.
    template <class T>
    T& Get() {
        if (T* t = Find<T>()) return *t;
        return *Set<T>(std::make_unique<T>());
    }
    /// Installs a T (or a type derived from it), replacing any earlier one; null removes it.
    /// Returns the installed value.
    template <class T>
    T* Set(std::unique_ptr<T> value);
    /// Destroys the T, if any.
    template <class T>
    void Remove() {
        Set<T>(nullptr);
    }
    /// Destroys every service, newest first.
    void Clear() {
        while (!m_entries.empty()) {
            Entry last = std::move(m_entries.back());
            m_entries.pop_back();  // out of the list first: its destructor may look services up
        }
    }

private:
    using Deleter = void (*)(void*);
    struct Entry {
        const void* key;
        std::unique_ptr<void, Deleter> value;
    };
    // One address per type: the key is the address of a variable made for that type.
    template <class T>
    static const void* Key() {
        static const char key = 0;
        return &key;
    }
    std::vector<Entry> m_entries;
};

template <class T>
T* ServiceRegistry::Set(std::unique_ptr<T> value) {
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it)
        if (it->key == Key<T>()) {
            Entry old = std::move(*it);
            m_entries.erase(it);
            break;  // the old value dies here, before the new one is listed
        }
    T* raw = value.get();
    if (raw)
        m_entries.push_back(
            Entry{Key<T>(), std::unique_ptr<void, Deleter>(
                                value.release(), [](void* p) { delete static_cast<T*>(p); })});
    return raw;
}
