#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class FidgetLevel;
class SceneObject;

/// The verdict picture of a finished trade: exactly one of cancelled, fair, good or bad is shown.
class TradeResultImageText : public Component {
    DW_COMPONENT(TradeResultImageText, Component)
public:
    Ref<SceneObject> m_tradeCanceled;
    Ref<SceneObject> m_tradeFair;
    Ref<SceneObject> m_tradeGood;
    Ref<SceneObject> m_tradeBad;

    /// Shows the cancelled picture for a cancelled trade, the fair one when both sides gave the
    /// same value, else good when the player won, else bad. Without a fair picture an even swap
    /// shows the good one.
    void UpdateText(const FidgetLevel& levelEntity);
};
