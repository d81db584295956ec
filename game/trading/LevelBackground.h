#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/base/Needs.h"

class SceneObject;

/// The scene's backdrop, in a normal and a VIP look.
class LevelBackground : public Component, public Needs::Declarer {
    DW_COMPONENT(LevelBackground, Component)
public:
    /// The references its builder must set.
    void DeclareNeeds(Needs& needs) const override {
        needs.Need(m_normalHolder, "m_normalHolder");
        needs.Need(m_vipHolder, "m_vipHolder");
    }
    Ref<SceneObject> m_normalHolder;
    Ref<SceneObject> m_vipHolder;

    /// Shows the normal look.
    void SetUp();
    /// Shows the VIP look.
    void ActivateVipMode();

private:
    void ShowLook(bool vip);
};
