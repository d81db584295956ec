/*
 * Swings a button briefly to show a refusal: StartBehaviour rewinds the timer and enables the
 * component, then OnFrame turns it until a second has passed, levels it and disables it again.
 */
#include "game/pages/BuyButtonBehavior.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/meta/UserData.h"

void BuyButtonBehavior::StartBehaviour() {
    SetEnabled(true);
    m_timer = 0.0f;
    UserData::Haptic(HapticType::Failure);
}

std::function<void()> BuyButtonBehavior::Starter() {
    // Captures a Ref, not a bare this, so the callback can outlive the component.
    return [self = Ref<BuyButtonBehavior>(this)] {
        if (self) self->StartBehaviour();
    };
}

void BuyButtonBehavior::OnFrame() {
    const float f = std::min(m_timer, 1.0f);
    Vector3 e = transform()->localEulerAngles();
    // The sine covers nine half turns while its height fades evenly: at f = 0.5 the sine is 1 and
    // the angle 8.75.
    e.z = std::sin(9.0f * 3.14159265f * f) * 17.5f * (1.0f - f);
    transform()->SetLocalEulerAngles(e);
    m_timer += Time::deltaTime();
    if (f >= 1.0f) {
        transform()->SetLocalEulerAngles(Vector3(0.0f));
        SetEnabled(false);
    }
}
