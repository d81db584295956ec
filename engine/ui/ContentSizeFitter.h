#pragma once
#include "engine/core/Component.h"

class GridLayoutGroup;

/// Sizes its rectangle to what the layout group on the same object wants (a scroll view's
/// content grows with its items).
class ContentSizeFitter : public Component {
    DW_COMPONENT(ContentSizeFitter, Component)
public:
    /// How one axis is sized.
    enum class FitMode { Unconstrained, PreferredSize };
    /// Width rule.
    FitMode horizontalFit = FitMode::Unconstrained;
    /// Height rule.
    FitMode verticalFit = FitMode::Unconstrained;

    /// Applies the rules for the given layout group.
    void Fit(const GridLayoutGroup& layout);
};
