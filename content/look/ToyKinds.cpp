/*
 * Holds the table that ties a toy kind to its name, desk size, model builder, token painter,
 * collider maker and end-of-round move, with the lookups into it. The table is a static local,
 * built on the first call to All() and shared from then on, so a row's reference or pointer stays
 * good while the program runs. Of() indexes it by the enum's value, while Find() and Names() walk
 * it in row order.
 */
#include "content/look/ToyKinds.h"

#include "engine/core/Assert.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"

namespace {

// Stored in the rows as a plain function pointer, so it can't carry state of its own: the size has
// to be passed in.
void Box(SceneObject& toy, const Vector3& size) {
    toy.AddComponent<BoxCollider>()->size = size;
}

using Action = ToyKinds::Action;

}  // namespace

const std::vector<ToyKinds::Row>& ToyKinds::All() {
    // In enum order: Of() indexes by the enum.
    static const std::vector<Row> rows = {
        {ToyKind::Spinner,
         "spinner",
         {0.66f, 0.66f, 0.18f},
         ToyModels::Spinner,
         ToyTokens::Spinner,
         Box,
         Action::Spin},
        {ToyKind::Cube,
         "cube",
         {0.48f, 0.48f, 0.48f},
         ToyModels::Cube,
         ToyTokens::Cube,
         Box,
         Action::Hop},
        {ToyKind::Popit,
         "popit",
         {0.66f, 0.66f, 0.14f},
         ToyModels::Popit,
         ToyTokens::Popit,
         Box,
         Action::Hop},
        {ToyKind::Slime,
         "slime",
         {0.6f, 0.6f, 0.3f},
         ToyModels::Slime,
         ToyTokens::Slime,
         Box,
         Action::Hop},
        {ToyKind::Squishy,
         "squishy",
         {0.55f, 0.55f, 0.36f},
         ToyModels::Squishy,
         ToyTokens::Squishy,
         Box,
         Action::Hop},
        {ToyKind::Ball,
         "ball",
         {0.5f, 0.5f, 0.5f},
         ToyModels::Ball,
         ToyTokens::Ball,
         Box,
         Action::Hop},
        {ToyKind::Loop,
         "loop",
         {0.66f, 0.66f, 0.16f},
         ToyModels::Loop,
         ToyTokens::Loop,
         Box,
         Action::Spin},
        {ToyKind::Rings,
         "rings",
         {0.66f, 0.66f, 0.2f},
         ToyModels::Rings,
         ToyTokens::Rings,
         Box,
         Action::Spin},
        {ToyKind::Snake,
         "snake",
         {0.8f, 0.28f, 0.28f},
         ToyModels::Snake,
         ToyTokens::Snake,
         Box,
         Action::Hop},
    };
    return rows;
}

const ToyKinds::Row& ToyKinds::Of(ToyKind kind) {
    const auto& rows = All();
    const auto i = static_cast<size_t>(kind);
    // Checking the row's own kind as well catches a swapped row, which a range check alone would
    // let through.
    DW_ASSERT(i < rows.size() && rows[i].kind == kind,
              "ToyKinds::All() is out of step with the ToyKind enum: add the new kind's row in "
              "enum order");
    // A kind past the end gets the first row, so the index stays in range even where the assert
    // doesn't halt.
    return rows[i < rows.size() ? i : 0];
}

const ToyKinds::Row* ToyKinds::Find(std::string_view name) {
    for (const Row& r : All())
        if (name == r.name) return &r;
    return nullptr;
}

std::string ToyKinds::Names() {
    std::string out;
    for (const Row& r : All()) {
        if (!out.empty()) out += ", ";
        out += r.name;
    }
    return out;
}
