/*
 * Sets its object active for Invalid or Android, inactive otherwise.
 */
#include "game/services/ZevPlatform.h"

#include "engine/core/SceneObject.h"

void ZevPlatform::OnCreate() {
    gameObject()->SetActive(m_osType == OS::Invalid || m_osType == OS::Android);
}
