#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/base/Needs.h"

class RectTransform;
class SceneObject;
class Transform;
class ZevMovOnEnable;

/// The trade meter: an indicator on an upright bar, in the middle while the offers are even,
/// toward the top while the player gains and toward the bottom while it loses.
class TradeMeter : public Component, public Needs::Declarer {
    DW_COMPONENT(TradeMeter, Component)
public:
    /// The references its builder must set.
    void DeclareNeeds(Needs& needs) const override { needs.Need(m_movHelper, "m_movHelper"); }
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
    /// The desk's right rim, as the camera sees it: on a screen wider than the desk needs the
    /// meter stands this many canvas units right of it instead of at its place by the screen's
    /// right edge. None: the meter keeps its place.
    Ref<Transform> m_deskEdge;
    float m_deskGap = 60.0f;

    /// Shows the meter: it slides in.
    void Show();
    /// Hides the meter's moving holder at once.
    void Hide();
    /// Slides the meter out.
    void SetOut();
    /// Where the indicator heads for a money factor of the player.
    float GetTargetY(float moneyFactor) const;

    void OnCreate() override;
    void OnFrame() override;

private:
    /// Moves the meter in beside the desk where the screen leaves room for it.
    void StandBesideDesk();
    /// The meter's x as authored: its right edge from the canvas's right edge.
    float m_authoredX = 0.0f;
};
