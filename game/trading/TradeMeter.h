#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class RectTransform;
class SceneObject;
class ZevMovOnEnable;

/// The trade meter: an indicator on an upright bar, in the middle while the offers are even,
/// toward the top while the player gains and toward the bottom while it loses.
class TradeMeter : public Component {
public:
    /// Units per second the indicator moves at most.
    static constexpr float INDICATOR_SPEED = 300.0f;
    /// How far short of the bar's ends the indicator stops.
    static constexpr float END_MARGIN = 45.0f;

    /// The moving indicator.
    Ref<RectTransform> m_indicator;
    /// The bar it moves along.
    Ref<RectTransform> m_bar;
    /// Slides the meter in when its object is shown, and out when its desired factor drops.
    Ref<ZevMovOnEnable> m_movHelper;

    /// Shows the meter: it slides in.
    void Show();
    /// Hides the meter's moving holder at once.
    void Hide();
    /// Slides the meter out.
    void SetOut();
    /// Where the indicator heads for a money factor of the player.
    float GetTargetY(float moneyFactor) const;

    void OnFrame() override;
};
