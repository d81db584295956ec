/*
 * Shows the share of time left as its used part: 0.25 left fills the meter to 0.75 and turns the
 * arrow to 270 degrees.
 */
#include "game/ui/TimeClock.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"

void TimeClock::SetAmount(float f) {
    gameObject()->SetActive(f > 0.0f);
    const float fill = 1.0f - f;
    if (m_meter) m_meter->fillAmount = fill;
    if (m_arrow) m_arrow->SetLocalEulerAngles(Vector3(0.0f, 0.0f, fill * 360.0f));
}
