#pragma once
#include <cstdint>
#include <vector>

class Engine;

/// The drawing seam of the engine: draws the loaded scenes once per frame.
class Renderer {
public:
    virtual ~Renderer() = default;
    /// Draws the current frame.
    virtual void Render(Engine& engine) = 0;
    /// Reads back the last drawn frame as RGBA rows, top row first; false when nothing is drawn.
    virtual bool ReadPixels(int& width, int& height, std::vector<uint8_t>& rgba) = 0;
};

/// Draws nothing: headless runs and tests.
class NullRenderer final : public Renderer {
public:
    void Render(Engine&) override {}
    bool ReadPixels(int&, int&, std::vector<uint8_t>&) override { return false; }
};
