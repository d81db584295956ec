#include "engine/render/GUI.h"

#include "engine/core/Engine.h"

int GUI::depth = 0;
Color GUI::color = Color::White();

namespace {
std::vector<GuiDraw> g_queue;
uint64_t g_queueFrame = 0;
const bool g_resetRegistered = (Engine::AddStaticReset(&GUI::Reset), true);

// The queue holds one frame's drawing; a draw in a later frame starts it afresh.
uint64_t CurrentFrame() {
    return Engine::HasCurrent() ? Engine::Get().clock().frameCount() : 0;
}
}  // namespace

void GUI::DrawTexture(const Rect& rect, const std::shared_ptr<Texture2D>& texture) {
    if (!texture) return;
    const uint64_t frame = CurrentFrame();
    if (frame != g_queueFrame) {
        g_queue.clear();
        g_queueFrame = frame;
    }
    g_queue.push_back(GuiDraw{rect, texture, color, depth});
}

const std::vector<GuiDraw>& GUI::Queued() {
    if (CurrentFrame() != g_queueFrame) g_queue.clear();
    return g_queue;
}

void GUI::Reset() {
    g_queue.clear();
    g_queueFrame = 0;
    depth = 0;
    color = Color::White();
}
