#pragma once
#include <string>
#include <vector>

#include "engine/core/Ref.h"

class Scene;
class SceneObject;

/// The references a component cannot do without, which its scene's builder must set. A
/// component lists them in DeclareNeeds; the scene is checked once its builder has run, so a
/// builder that forgets one fails at once instead of giving a game that quietly does less.
///     void DeclareNeeds(Needs& needs) const override {
///         needs.Need(m_button, "m_button");
///     }
/// A reference that may be unset for a real reason is left out, with a comment saying why.
class Needs {
public:
    /// What a component with needs implements.
    struct Declarer {
        virtual ~Declarer() = default;
        /// Lists the references the builder must set.
        virtual void DeclareNeeds(Needs& needs) const = 0;
    };

    /// One needed reference: missing when it does not point at a live object.
    template <class T>
    void Need(const Ref<T>& ref, const char* field) {
        if (!ref) m_missing.emplace_back(field);
    }
    /// One needed list of references: missing when empty or when one of them is unset.
    template <class T>
    void NeedAll(const std::vector<Ref<T>>& refs, const char* field) {
        bool ok = !refs.empty();
        for (const Ref<T>& r : refs) ok = ok && r;
        if (!ok) m_missing.emplace_back(field);
    }

    /// Every unset needed reference in the scene, one line each: "<object path>: <component>.
    /// <field> is unset: set it in the builder".
    static std::vector<std::string> Findings(const Scene& scene);
    /// Fails loudly (DW_ASSERT) when Findings has any line.
    static void Check(const Scene& scene);

private:
    std::vector<std::string> m_missing;
};
