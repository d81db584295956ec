#pragma once
#include <epoxy/gl.h>

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/UiGeometry.h"

class GlProgram;

/// Collects textured, coloured triangles (canvas graphics, text, particles) and draws each run
/// that shares a texture and blending in one call. On flat layers (screen overlays) a piece may
/// join an earlier run of its texture when nothing drawn in between overlaps it, so labels and
/// images that alternate textures still draw in a few calls.
class GlQuadBatch {
public:
    GlQuadBatch() = default;
    ~GlQuadBatch();
    GlQuadBatch(const GlQuadBatch&) = delete;
    GlQuadBatch& operator=(const GlQuadBatch&) = delete;

    /// Makes the buffers.
    void Init();
    /// Starts collecting with a program and a view-projection matrix; `flat` allows joining runs
    /// (positions are screen pixels, so overlap is judged in x and y).
    void Begin(GlProgram& program, const Matrix4& viewProj, bool flat);
    /// Adds triangles drawn above everything added before them.
    void Add(GLuint texture, BlendMode blend, const std::vector<UiVertex>& vertices);
    /// Draws everything collected.
    void Flush();
    /// Draw calls made since the counter was last reset.
    int drawCalls = 0;

private:
    struct Run {
        GLuint texture = 0;
        BlendMode blend = BlendMode::Transparent;
        std::vector<UiVertex> vertices;
        Vector2 lo{0.0f}, hi{0.0f};  // bounds in x and y
    };
    GLuint m_vao = 0, m_vbo = 0;
    GlProgram* m_program = nullptr;
    bool m_flat = false;
    std::vector<Run> m_runs;
    std::vector<UiVertex> m_upload;
};
