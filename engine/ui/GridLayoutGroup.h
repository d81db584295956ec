#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <array>
#include <vector>
#include "engine/ui/TextGraphic.h"

/// Places the active child rectangles of its object in a grid of equal cells, after the
/// frame's updates in every frame where something it depends on changed (its settings, its
/// rectangle, the children and where they are), or at once with Rebuild. A ContentSizeFitter
/// on the same object sizes the rectangle to the grid first.
class GridLayoutGroup : public Component {
    DW_COMPONENT(GridLayoutGroup, Component)
public:
    /// Which corner the first cell sits in.
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    /// Whether cells fill rows first or columns first.
    enum class Axis { Horizontal, Vertical };
    /// What limits the grid's size.
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    /// Inner margins of the rectangle.
    struct Padding {
        int left = 0, right = 0, top = 0, bottom = 0;
        int horizontal() const { return left + right; }
        int vertical() const { return top + bottom; }
    };

    /// Inner margins.
    Padding padding;
    /// Size of every cell.
    Vector2 cellSize{100.0f, 100.0f};
    /// Gap between cells.
    Vector2 spacing{0.0f, 0.0f};
    /// Which corner the first cell sits in.
    Corner startCorner = Corner::UpperLeft;
    /// Rows first or columns first.
    Axis startAxis = Axis::Horizontal;
    /// Where a grid smaller than the rectangle sits in it.
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    /// What limits the grid.
    Constraint constraint = Constraint::Flexible;
    /// Columns or rows with a fixed constraint (at least 1).
    int constraintCount = 2;

    /// Places the children now.
    void Rebuild();
    /// Width the grid wants for its children.
    float preferredWidth() const;
    /// Height the grid wants for its children.
    float preferredHeight() const;

    void OnEnable() override;
    void OnLateFrame() override;

private:
    // What one child looked like after the last placement.
    struct Placed {
        Ref<Transform> child;
        bool active = false;
        Vector3 position{0.0f};
        Vector2 size{0.0f}, anchorMin{0.0f}, anchorMax{0.0f}, pivot{0.0f};
    };
    int ActiveChildCount() const;
    // Whether anything the placement reads differs from what the last one left.
    bool InputsChanged() const;
    // Notes what the placement just left, for InputsChanged.
    void Remember();
    // The settings, the rectangle and the fitter's modes, as numbers to compare.
    using Settings = std::array<float, 19>;
    Settings CurrentSettings() const;

    Settings m_settings{};  // as the last placement found them
    std::vector<Placed> m_placed;
};
