/*
 * Rebuild lets a fitter size the rectangle, works out how many columns and rows fit, aligns the
 * block of used cells and writes each active child's anchors, size and position. Remember then
 * stores what that left behind, and each late frame InputsChanged compares the present state with
 * it, so a settled grid costs a comparison and no writes. Remember has to follow Rebuild, or the
 * grid's own writes would look like outside changes. The preferred sizes use the same cell,
 * spacing and padding values without moving anything.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/RectTransform.h"

namespace {
std::vector<RectTransform*> ActiveChildren(const Transform* t) {
    std::vector<RectTransform*> out;
    for (size_t i = 0; i < t->childCount(); ++i) {
        auto* c = Component::As<RectTransform>(t->GetChild(i));
        if (c && c->gameObject()->activeSelf()) out.push_back(c);
    }
    return out;
}
int CeilDiv(int a, int b) {
    // Rounds up: 7 children in rows of 3 give (7 + 2) / 3 = 3 rows. A divisor of 0 or less returns
    // a unchanged.
    return b > 0 ? (a + b - 1) / b : a;
}

// Puts a child at `pos` from the top-left along one axis, `size` long; anchors at the top-left.
void SetChildAlongAxis(RectTransform* rt, int axis, float pos, float size) {
    // With both anchors on one point, sizeDelta is the size itself and positions count from the
    // parent's top-left corner. The sums below depend on that, so the anchors go first.
    if (rt->anchorMin() != Vector2(0.0f, 1.0f) || rt->anchorMax() != Vector2(0.0f, 1.0f))
        rt->SetAnchors(Vector2(0.0f, 1.0f), Vector2(0.0f, 1.0f));
    Vector2 sd = rt->sizeDelta();
    sd[axis] = size;
    rt->SetSizeDelta(sd);
    Vector2 ap = rt->anchoredPosition();
    // The anchored position places the pivot, not the edge, and y grows upwards. With pos 110,
    // size 100 and a pivot of 0.5, x becomes 160 and y becomes -160.
    ap[axis] = axis == 0 ? pos + size * rt->pivot().x : -pos - size * (1.0f - rt->pivot().y);
    // Only write when it moved, so a settled layout leaves positions exactly as they are.
    if (std::fabs(ap[axis] - rt->anchoredPosition()[axis]) > 1e-4f) rt->SetAnchoredPosition(ap);
}
}  // namespace

void GridLayoutGroup::OnEnable() {
    Rebuild();
    Remember();
}

void GridLayoutGroup::OnLateFrame() {
    // A settled grid would put every child where it already is: skip the walk.
    if (!InputsChanged()) return;
    Rebuild();
    Remember();
}

GridLayoutGroup::Settings GridLayoutGroup::CurrentSettings() const {
    // Slots 0 to 12 hold the settings, 13 to 16 the rectangle and 17 to 18 the fitter's modes. A
    // new setting that Rebuild reads needs a slot here and a longer array, or changing it would
    // not move the children.
    Settings out = {static_cast<float>(padding.left),
                    static_cast<float>(padding.right),
                    static_cast<float>(padding.top),
                    static_cast<float>(padding.bottom),
                    cellSize.x,
                    cellSize.y,
                    spacing.x,
                    spacing.y,
                    static_cast<float>(startCorner),
                    static_cast<float>(startAxis),
                    static_cast<float>(childAlignment),
                    static_cast<float>(constraint),
                    static_cast<float>(constraintCount)};
    if (const auto* self = Component::As<RectTransform>(transform())) {
        const Rect r = self->rect();
        out[13] = r.x;
        out[14] = r.y;
        out[15] = r.width;
        out[16] = r.height;
    }
    const auto* fitter = GetComponent<ContentSizeFitter>();
    // -1 stands for having no fitter, so adding or removing one is noticed as well.
    out[17] = fitter ? static_cast<float>(fitter->horizontalFit) : -1.0f;
    out[18] = fitter ? static_cast<float>(fitter->verticalFit) : -1.0f;
    return out;
}

bool GridLayoutGroup::InputsChanged() const {
    const Transform* t = transform();
    // The count is compared first, which keeps every GetChild index below in range.
    if (t->childCount() != m_placed.size() || CurrentSettings() != m_settings) return true;
    for (size_t i = 0; i < m_placed.size(); ++i) {
        const Placed& p = m_placed[i];
        const Transform* c = t->GetChild(i);
        // Children are compared by place, so swapping two siblings counts as a change. Inactive
        // ones are included because switching one on adds a cell, and a child moved by other code
        // is put back.
        if (p.child.get() != c || p.active != c->gameObject()->activeSelf() ||
            p.position != c->localPosition())
            return true;
        if (const auto* rt = Component::As<RectTransform>(c))
            if (p.size != rt->sizeDelta() || p.anchorMin != rt->anchorMin() ||
                p.anchorMax != rt->anchorMax() || p.pivot != rt->pivot())
                return true;
    }
    return false;
}

void GridLayoutGroup::Remember() {
    m_settings = CurrentSettings();
    const Transform* t = transform();
    m_placed.resize(t->childCount());
    for (size_t i = 0; i < m_placed.size(); ++i) {
        Transform* c = t->GetChild(i);
        Placed& p = m_placed[i];
        p.child = c;
        p.active = c->gameObject()->activeSelf();
        p.position = c->localPosition();
        // A child with a plain transform leaves the rectangle fields as they were; InputsChanged
        // skips them for such a child.
        if (const auto* rt = Component::As<RectTransform>(c)) {
            p.size = rt->sizeDelta();
            p.anchorMin = rt->anchorMin();
            p.anchorMax = rt->anchorMax();
            p.pivot = rt->pivot();
        }
    }
}

int GridLayoutGroup::ActiveChildCount() const {
    return static_cast<int>(ActiveChildren(transform()).size());
}

float GridLayoutGroup::preferredWidth() const {
    const int n = ActiveChildCount();
    int cols;
    if (constraint == Constraint::FixedColumnCount)
        cols = std::max(1, constraintCount);
    else if (constraint == Constraint::FixedRowCount)
        cols = CeilDiv(n, std::max(1, constraintCount));
    else
        cols = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    cols = std::max(cols, 0);
    // There is one gap fewer than there are columns. Four columns of 100 with a spacing of 10 take
    // 440 - 10 = 430, plus the padding; with no columns no gap is taken off.
    return padding.horizontal() + (cellSize.x + spacing.x) * cols - (cols > 0 ? spacing.x : 0.0f);
}

float GridLayoutGroup::preferredHeight() const {
    const int n = ActiveChildCount();
    int rows;
    if (constraint == Constraint::FixedColumnCount) {
        rows = CeilDiv(n, std::max(1, constraintCount));
    } else if (constraint == Constraint::FixedRowCount) {
        rows = std::max(1, constraintCount);
    } else {
        // Flexible rows depend on the present width, so the width must be settled before this is
        // asked. At width 320 with cells of 100, spacing 10 and no padding, 330 / 110 gives 3
        // columns, and 10 children need 4 rows.
        const auto* rt = Component::As<RectTransform>(transform());
        const float width = rt ? rt->rect().width : 0.0f;
        const int cols = std::max(
            1, static_cast<int>(std::floor((width - padding.horizontal() + spacing.x + 0.001f) /
                                           (cellSize.x + spacing.x))));
        rows = CeilDiv(n, cols);
    }
    return padding.vertical() + (cellSize.y + spacing.y) * rows - (rows > 0 ? spacing.y : 0.0f);
}

void GridLayoutGroup::Rebuild() {
    auto* self = Component::As<RectTransform>(transform());
    if (!self) return;
    // The fitter may resize the rectangle, so it runs before rect() is read. It also runs before
    // the check for no children, so an empty grid is still fitted.
    if (auto* fitter = GetComponent<ContentSizeFitter>()) fitter->Fit(*this);
    const std::vector<RectTransform*> kids = ActiveChildren(self);
    const int n = static_cast<int>(kids.size());
    if (n == 0) return;
    const Rect r = self->rect();

    int cellsX, cellsY;
    if (constraint == Constraint::FixedColumnCount) {
        cellsX = std::max(1, constraintCount);
        cellsY = CeilDiv(n, cellsX);
    } else if (constraint == Constraint::FixedRowCount) {
        cellsY = std::max(1, constraintCount);
        cellsX = CeilDiv(n, cellsY);
    } else {
        // One spacing is added because the last cell has no gap after it, and the 0.001 keeps an
        // exact fit from rounding down to one column fewer. A rectangle narrower than a cell still
        // gets one column.
        cellsX = std::max(
            1, static_cast<int>(std::floor((r.width - padding.horizontal() + spacing.x + 0.001f) /
                                           (cellSize.x + spacing.x))));
        cellsY = std::max(
            1, static_cast<int>(std::floor((r.height - padding.vertical() + spacing.y + 0.001f) /
                                           (cellSize.y + spacing.y))));
    }
    // This relies on the order of the Corner values: the remainder picks right, the quotient picks
    // lower. LowerLeft is 2 and gives 0 and 1.
    const int cornerX = static_cast<int>(startCorner) % 2,
              cornerY = static_cast<int>(startCorner) / 2;
    int perMain, actualX, actualY;
    if (startAxis == Axis::Horizontal) {
        perMain = cellsX;
        // Only the cells in use count for alignment: 2 children where 5 columns fit make a block 2
        // wide. The early return above keeps n at 1 or more, so the clamp's upper limit is not
        // below its lower one.
        actualX = std::clamp(cellsX, 1, n);
        actualY = std::clamp(cellsY, 1, CeilDiv(n, perMain));
    } else {
        perMain = cellsY;
        actualY = std::clamp(cellsY, 1, n);
        actualX = std::clamp(cellsX, 1, CeilDiv(n, perMain));
    }
    const Vector2 required(actualX * cellSize.x + (actualX - 1) * spacing.x,
                           actualY * cellSize.y + (actualY - 1) * spacing.y);
    // A grid smaller than the rectangle sits where the alignment says; the surplus splits.
    const int align = static_cast<int>(childAlignment);
    const int alignColumn = align % 3, alignRow = align / 3;  // 0 start, 1 middle, 2 end
    // Half the surplus goes before the block for each alignment step. An alignment value of 4 is
    // column 1 and row 1; with width 400, a block of 210 and no padding, startX is 190 * 0.5 = 95.
    // A block wider than the rectangle has a negative surplus and, centred, sticks out equally on
    // both sides.
    const float startX = padding.left + (r.width - required.x - padding.horizontal()) *
                                            static_cast<float>(alignColumn) * 0.5f;
    const float startY = padding.top + (r.height - required.y - padding.vertical()) *
                                           static_cast<float>(alignRow) * 0.5f;
    for (int i = 0; i < n; ++i) {
        int x, y;
        if (startAxis == Axis::Horizontal) {
            // With 3 cells per line, child 5 lands at column 2, row 1 here, and at column 1, row 2
            // when columns fill first.
            x = i % perMain;
            y = i / perMain;
        } else {
            x = i / perMain;
            y = i % perMain;
        }
        // Mirrored within the used columns, not all that would fit, so the block stays where the
        // alignment put it: of 3 columns, 0 becomes 2.
        if (cornerX == 1) x = actualX - 1 - x;
        if (cornerY == 1) y = actualY - 1 - y;
        SetChildAlongAxis(kids[i], 0, startX + (cellSize.x + spacing.x) * x, cellSize.x);
        SetChildAlongAxis(kids[i], 1, startY + (cellSize.y + spacing.y) * y, cellSize.y);
    }
}
