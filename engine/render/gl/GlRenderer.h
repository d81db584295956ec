#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

class Camera;
class Engine;
class GlContext;
class SceneObject;
class Texture2D;

/// The OpenGL renderer (3.3 core or GLES 3.0, on the context the window made current). Each
/// frame goes into an offscreen target the size of the engine's screen, which is then copied to
/// the window; read-back and screenshots read that target, so they work before or after the
/// window shows the frame. Cameras draw in depth order: meshes (opaque, then see-through far to
/// near), particles as camera-facing squares, then the canvases seen through that camera; the
/// screen-overlay canvases come last.
class GlRenderer final : public Renderer {
public:
    /// Builds the shaders on a context; nullptr with the reason in `error`. The context is held
    /// until the renderer's GL objects are freed.
    static std::unique_ptr<GlRenderer> Create(bool gles, std::shared_ptr<GlContext> context,
                                              std::string& error);
    ~GlRenderer() override;

    void Render(Engine& engine, const UiDrawList& ui) override;
    void DrawLater(Engine& engine, const UiDrawList& ui,
                   const std::function<void()>& draw) override;
    bool ReadPixels(int& width, int& height, std::vector<uint8_t>& rgba) override;
    bool RenderToTexture(Engine& engine, const Camera& camera, Texture2D& target,
                         const SceneObject* only) override;

    /// Draw calls of the last frame (for benchmarks and tests).
    int lastDrawCalls() const { return m_drawCalls; }
    /// Whether the GLES path is in use.
    bool gles() const { return m_gles; }

private:
    GlRenderer();
    struct Impl;
    std::shared_ptr<GlContext> m_context;  // released last: after every GL object is gone
    std::unique_ptr<Impl> m_impl;
    bool m_gles = false;
    int m_drawCalls = 0;
};
