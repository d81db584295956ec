#include "engine/render/GUI.h"

#include "engine/core/Engine.h"

namespace {
// One engine's immediate-mode state. The queue holds one frame's drawing; a draw in a later
// frame starts it afresh.
struct GuiState {
    std::vector<GuiDraw> queue;
    uint64_t queueFrame = 0;
    int depth = 0;
    Color color = Color::White();
};
GuiState& State() {
    return Engine::Get().Service<GuiState>();
}
uint64_t CurrentFrame() {
    return Engine::Get().clock().frameCount();
}
}  // namespace

int& GUI::depth() {
    return State().depth;
}
Color& GUI::color() {
    return State().color;
}

void GUI::DrawTexture(const Rect& rect, const std::shared_ptr<Texture2D>& texture) {
    if (!texture) return;
    GuiState& s = State();
    const uint64_t frame = CurrentFrame();
    if (frame != s.queueFrame) {
        s.queue.clear();
        s.queueFrame = frame;
    }
    s.queue.push_back(GuiDraw{rect, texture, s.color, s.depth});
}

const std::vector<GuiDraw>& GUI::Queued() {
    GuiState& s = State();
    if (CurrentFrame() != s.queueFrame) s.queue.clear();
    return s.queue;
}
