/*
 * Steps through a sprite list on a countdown and puts the current sprite on the renderer; each
 * enabling restarts from the first.
 */
#include "game/ui/ZevSpriteAnimation.h"

#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"

void ZevSpriteAnimation::OnEnable() {
    m_frame = 0;
    m_countdown = m_timer;
    Show();
    gameObject()->SetActive(true);
}

void ZevSpriteAnimation::OnFrame() {
    if (m_list.empty()) return;
    m_countdown -= Time::deltaTime();
    if (m_countdown > 0.0f) return;
    // One step a frame at most: a long frame does not skip pictures.
    m_countdown = m_timer;
    if (++m_frame >= static_cast<int>(m_list.size())) {
        if (!m_loop) {
            // Held on the last index, so frame() still names a real picture after the end.
            m_frame = static_cast<int>(m_list.size()) - 1;
            gameObject()->SetActive(false);
            return;
        }
        m_frame = 0;
    }
    Show();
}

void ZevSpriteAnimation::Show() {
    SpriteRenderer* renderer = GetComponent<SpriteRenderer>();
    // The bound check also covers an empty list, where m_frame is 0.
    if (renderer && m_frame < static_cast<int>(m_list.size())) renderer->sprite = m_list[m_frame];
}
