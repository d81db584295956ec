#pragma once
#include <cstdint>
#include <functional>
#include <vector>

class Camera;
class Engine;
class SceneObject;
class Texture2D;
struct UiDrawList;

/// The drawing seam of the engine: draws the loaded scenes once per frame.
class Renderer {
public:
    virtual ~Renderer() = default;
    /// Draws the current frame: the loaded scenes, then the user interface the ui collected.
    virtual void Render(Engine& engine, const UiDrawList& ui) = 0;
    /// Whether this renderer draws pixels at all (headless runs skip work nobody would see).
    virtual bool Draws() const { return true; }
    /// Leaves the current frame (its interface `ui`) undrawn: `draw` draws it if someone reads it
    /// back (ReadPixels) before the next frame. A renderer that draws nothing ignores it.
    virtual void DrawLater(Engine&, const UiDrawList& /*ui*/,
                           const std::function<void()>& /*draw*/) {}
    /// Reads back the last frame as RGBA rows, top row first; false when nothing is drawn.
    virtual bool ReadPixels(int& width, int& height, std::vector<uint8_t>& rgba) = 0;
    /// Draws what a camera sees into a texture of its own size (icons of models): only the
    /// object tree `only` when given, whether or not it is active. The texture is cleared to the
    /// camera's background colour first (clear alpha 0 gives a see-through background). False
    /// when this renderer draws nothing.
    virtual bool RenderToTexture(Engine&, const Camera&, Texture2D&,
                                 const SceneObject* /*only*/ = nullptr) {
        return false;
    }
};

/// Draws nothing: headless runs and tests.
class NullRenderer final : public Renderer {
public:
    void Render(Engine&, const UiDrawList&) override {}
    bool Draws() const override { return false; }
    bool ReadPixels(int&, int&, std::vector<uint8_t>&) override { return false; }
};
