#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

/// A flip-book on its object's sprite renderer: each sprite of the list shows for `m_timer`
/// seconds of game time. Past the last one it starts over when looping, else its object goes
/// inactive (a one-shot puff that tidies itself away).
class ZevSpriteAnimation : public Component {
    DW_COMPONENT(ZevSpriteAnimation, Component)
public:
    /// The frames, in order.
    std::vector<std::shared_ptr<Sprite>> m_list;
    /// Seconds each frame shows.
    float m_timer = 0.1f;
    bool m_loop = true;

    /// The frame shown now.
    int frame() const { return m_frame; }

    void OnEnable() override;
    void OnFrame() override;

private:
    void Show();

    int m_frame = 0;
    float m_countdown = 0.0f;
};
