#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class BoxEntity;
class FidgetObj;
class SceneObject;
class Text;
class Transform;

/// The trading desk: its area, the button markers of both sides, the glows where a carried toy
/// would land, the counters of toys put down, and its normal and VIP looks.
class TradingDesk : public Component {
public:
    /// The desk area toys land in.
    Ref<BoxEntity> m_boxHandler;
    /// Parents of the two sides' buttons.
    Ref<Transform> m_playerButtonMarker, m_oppPlayerButtonMarker;
    /// The desk's centre: its screen y is the centre line between the sides.
    Ref<Transform> m_centerMarker;
    /// Seconds of glow left on each side.
    float m_glowTime = 0.0f, m_oppGlowTime = 0.0f;
    /// The counters "{0}/{1}" of toys each side has put down.
    Ref<Text> m_oppFidgetNubmerText, m_playFidgetNubmerText;
    /// The two looks.
    Ref<SceneObject> m_normalModeHolder, m_vipModeHolder;

    void OnCreate() override;
    void OnFrame() override;

    /// The normal look.
    void SetUp();
    /// Lights the player's side for about a frame.
    void Glow() { m_glowTime = 1.1f; }
    /// Lights the opponent's side for about a frame.
    void OppGlow() { m_oppGlowTime = 1.1f; }
    /// The screen y of the desk's centre on the drag plane.
    float GetYCenterScreenPos() const;
    /// The VIP look.
    void ActivateVipMode();
    /// Shows the landing toy's owner's new count.
    void OnFidgetSentOut(FidgetObj* fidgetObj);
    /// Opacity factor of a glow, 0 to 1.
    static float GlowAlpha(float glowTime);

private:
    void ShowLook(bool vip);
};
