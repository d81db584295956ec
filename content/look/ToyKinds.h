#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "content/look/ToyIconMaker.h"
#include "content/look/ToyKind.h"
#include "content/look/ToyModelBuilder.h"
#include "engine/core/Math.h"

class SceneObject;

/// Everything that differs by the kind of toy, one row per kind: a new kind is a new enum
/// value, a new row and the model and token functions the row names.
class ToyKinds {
public:
    /// What a toy does at the end of the round.
    enum class Action { Spin, Hop };
    /// One kind of toy.
    struct Row {
        ToyKind kind;
        /// The name the catalogue file writes.
        const char* name;
        /// The body on the desk: x and y across the desk, z its height.
        Vector3 size;
        /// Builds the 3D model's parts.
        ToyModelBuilder::KindModel model;
        /// Paints the flat token headless runs show instead of a rendered icon.
        ToyIconMaker::KindToken token;
        /// Gives a desk toy its collider of the body's size.
        void (*collider)(SceneObject& toy, const Vector3& size);
        /// The end-of-round animation.
        Action action;
    };

    /// Every kind, in enum order.
    static const std::vector<Row>& All();
    /// The row of a kind.
    static const Row& Of(ToyKind kind);
    /// The row of a kind's name, or nullptr when no kind has that name.
    static const Row* Find(std::string_view name);
    /// The names of every kind, comma separated (for messages about an unknown one).
    static std::string Names();
};
