#pragma once
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/base/Needs.h"

class BoxEntity;
class CharacterEntity;
class FidgetObj;
class MeshRenderer;
class SceneObject;
class Text;
class Transform;

/// The trading desk: its area, the button markers of both sides, the glow of each half while a
/// carried toy would land there, the counters of toys each side has put down, and its normal
/// and VIP looks.
class TradingDesk : public Component, public Needs::Declarer {
    DW_COMPONENT(TradingDesk, Component)
public:
    /// The references its builder must set.
    void DeclareNeeds(Needs& needs) const override {
        needs.Need(m_oppFidgetNubmerText, "m_oppFidgetNubmerText");
        needs.Need(m_playFidgetNubmerText, "m_playFidgetNubmerText");
        needs.Need(m_oppMoneyText, "m_oppMoneyText");
        needs.Need(m_playMoneyText, "m_playMoneyText");
        needs.Need(m_normalModeHolder, "m_normalModeHolder");
        needs.Need(m_vipModeHolder, "m_vipModeHolder");
        needs.Need(m_centerMarker, "m_centerMarker");
    }
    /// Seconds of glow a refresh gives; the glow shows fully while above 1.
    static constexpr float GLOW_TIME = 1.1f;
    /// Glow seconds lost per second.
    static constexpr float GLOW_FADE = 3.0f;

    /// The desk area toys land in.
    Ref<BoxEntity> m_boxHandler;
    /// Parents of the two sides' buttons.
    Ref<Transform> m_playerButtonMarker, m_oppPlayerButtonMarker;
    /// The desk's centre: its screen y is the centre line between the sides.
    Ref<Transform> m_centerMarker;
    /// The glow surfaces of the player's and the opponent's half.
    Ref<MeshRenderer> m_glowMeshRenderer, m_oppGlowMeshRenderer;
    /// The counters "2 of 10 toys" of toys each side has put down.
    Ref<Text> m_oppFidgetNubmerText, m_playFidgetNubmerText;
    /// The value of the toys each side has put down, "$110", beside its counter.
    Ref<Text> m_oppMoneyText, m_playMoneyText;
    /// Seconds of glow left on each side.
    float m_glowTime = 0.0f, m_oppGlowTime = 0.0f;
    /// The glow colours, read from the surfaces' materials on creation.
    Color m_tintCol = Color::White(), m_oppTintCol = Color::White();
    /// The two looks.
    Ref<SceneObject> m_normalModeHolder, m_vipModeHolder;

    void OnCreate() override;
    void OnFrame() override;

    /// The normal look.
    void SetUp();
    /// Lights the player's half; it stays lit while refreshed every frame.
    void Glow() { m_glowTime = GLOW_TIME; }
    /// Lights the opponent's half.
    void OppGlow() { m_oppGlowTime = GLOW_TIME; }
    /// The screen y of the desk's centre on the drag plane.
    float GetYCenterScreenPos() const;
    /// The VIP look.
    void ActivateVipMode();
    /// Shows both sides' counts and values; the landing toy's owner's pop in again.
    void OnFidgetSentOut(FidgetObj* fidgetObj);
    /// Shows both sides' counts and values after the player took a toy back.
    void OnFidgetTakenBack(FidgetObj* fidgetObj) { OnFidgetSentOut(fidgetObj); }

private:
    void ShowLook(bool vip);
    void ShowSide(const CharacterEntity* side, bool pop);
};
