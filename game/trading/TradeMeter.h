#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class SceneObject;

/// The trade meter: an indicator on a bar that shows whether the player gains or loses.
class TradeMeter : public Component {
public:
    /// The moving holder that shows and hides the meter.
    Ref<SceneObject> m_movHolder;
    /// 1 shows the meter, 0 sends it away (the holder's on-enable motion reads it).
    float m_desiredFactor = 0.0f;
    /// The bar's height in canvas units.
    float m_barHeight = 600.0f;
    /// The indicator's anchored y.
    float m_indicatorY = 0.0f;

    /// Shows the meter.
    void Show();
    /// Hides the meter's holder at once.
    void Hide();
    /// Where the indicator heads for a money factor of the player.
    float GetTargetY(float moneyFactor) const;

    void OnFrame() override;
};
