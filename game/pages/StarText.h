#pragma once
#include <string>
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class Transform;
class ZevText;

/// The star counter: climbs toward the player's star balance by at most 100 a frame, drops to
/// a lower balance at once, and hops for 0.2 s on every change (and once when it first runs).
class StarText : public Component {
    DW_COMPONENT(StarText, Component)
public:
    /// The number shown; -1 before the first refresh.
    int m_stars = -1;
    Ref<ZevText> m_text;
    /// The part that hops (optional).
    Ref<Transform> m_holder;
    /// The holder's local x and y before the first frame.
    Vector2 m_orgLocalPos{0.0f};
    /// Clock of the hop; negative when no hop runs.
    float m_timer = 0.0f;
    /// Frames since the number last changed.
    int m_frameCount = 0;
    /// How the number is written ("{0}" is replaced by it).
    std::string m_format = "{0}";

    void OnEnable() override;
    void OnStart() override;
    void OnFrame() override;
    /// Shows the balance again at once.
    void ResetMe();

private:
    void Show();
};
