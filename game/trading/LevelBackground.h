#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class SceneObject;

/// The scene's backdrop, in a normal and a VIP look.
class LevelBackground : public Component {
    DW_COMPONENT(LevelBackground, Component)
public:
    Ref<SceneObject> m_normalHolder;
    Ref<SceneObject> m_vipHolder;

    /// Shows the normal look.
    void SetUp();
    /// Shows the VIP look.
    void ActivateVipMode();

private:
    void ShowLook(bool vip);
};
