#pragma once
#include <functional>
#include <string>
#include <utility>

class SceneObject;
class Transform;

/// What a pool copies: the template's name and the function that builds one copy of it under a
/// parent (content supplies it, as it builds the template itself).
struct ObjectTemplate {
    std::string name;
    std::function<SceneObject*(Transform* parent)> make;

    ObjectTemplate() = default;
    ObjectTemplate(std::string n, std::function<SceneObject*(Transform*)> m)
        : name(std::move(n)), make(std::move(m)) {}
    /// Whether there is something to copy.
    explicit operator bool() const { return static_cast<bool>(make); }
};
