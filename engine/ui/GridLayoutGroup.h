#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/TextGraphic.h"

/// Places the active child rectangles of its object in a grid of equal cells, every frame
/// after the frame's updates (or at once with Rebuild). A ContentSizeFitter on the same object
/// sizes the rectangle to the grid first.
class GridLayoutGroup : public Component {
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

    void OnEnable() override { Rebuild(); }
    void OnLateFrame() override { Rebuild(); }

private:
    int ActiveChildCount() const;
};
