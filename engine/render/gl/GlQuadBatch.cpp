#include "engine/render/gl/GlQuadBatch.h"

#include <algorithm>
#include <cstddef>

#include "engine/render/gl/GlProgram.h"

namespace {
// GL takes attribute offsets as pointers into the bound buffer.
const void* AttribOffset(size_t bytes) {
    return reinterpret_cast<const void*>(bytes);  // NOLINT(performance-no-int-to-ptr)
}
}  // namespace

static_assert(sizeof(UiVertex) == 10 * sizeof(float), "UiVertex is uploaded as it lies in memory");

namespace {
// How far back a piece may look for a run of its texture.
constexpr size_t kJoinReach = 24;
}  // namespace

GlQuadBatch::~GlQuadBatch() {
    if (m_vbo) glDeleteBuffers(1, &m_vbo);
    if (m_vao) glDeleteVertexArrays(1, &m_vao);
}

void GlQuadBatch::Init() {
    glGenVertexArrays(1, &m_vao);
    glGenBuffers(1, &m_vbo);
    glBindVertexArray(m_vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
    const GLsizei stride = sizeof(UiVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          AttribOffset(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, AttribOffset(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          AttribOffset(offsetof(UiVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, AttribOffset(offsetof(UiVertex, sdf)));
    glBindVertexArray(0);
}

void GlQuadBatch::Begin(GlProgram& program, const Matrix4& viewProj, bool flat) {
    Flush();
    m_program = &program;
    m_flat = flat;
    program.Use();
    program.Set("u_viewProj", viewProj);
    program.Set("u_texture", 0);
}

void GlQuadBatch::Add(GLuint texture, BlendMode blend, const std::vector<UiVertex>& vertices) {
    if (vertices.empty()) return;
    Vector2 lo(vertices[0].position), hi = lo;
    for (const UiVertex& v : vertices) {
        lo = glm::min(lo, Vector2(v.position));
        hi = glm::max(hi, Vector2(v.position));
    }
    Run* target = nullptr;
    if (!m_runs.empty() && m_runs.back().texture == texture && m_runs.back().blend == blend) {
        target = &m_runs.back();
    } else if (m_flat) {
        // Walk back over runs that don't overlap the piece; joining one of its own texture keeps
        // the picture, since nothing between them covers the same pixels.
        for (size_t i = m_runs.size(), steps = 0; i-- > 0 && steps < kJoinReach; ++steps) {
            Run& r = m_runs[i];
            if (r.texture == texture && r.blend == blend) {
                target = &r;
                break;
            }
            const bool overlaps = lo.x < r.hi.x && r.lo.x < hi.x && lo.y < r.hi.y && r.lo.y < hi.y;
            if (overlaps) break;
        }
    }
    if (!target) {
        m_runs.emplace_back();
        target = &m_runs.back();
        target->texture = texture;
        target->blend = blend;
        target->lo = lo;
        target->hi = hi;
    }
    target->vertices.insert(target->vertices.end(), vertices.begin(), vertices.end());
    target->lo = glm::min(target->lo, lo);
    target->hi = glm::max(target->hi, hi);
}

void GlQuadBatch::Flush() {
    if (m_runs.empty() || !m_program) {
        m_runs.clear();
        return;
    }
    // One upload for the whole layer, then one draw per run.
    m_upload.clear();
    for (const Run& r : m_runs)
        m_upload.insert(m_upload.end(), r.vertices.begin(), r.vertices.end());
    m_program->Use();
    glBindVertexArray(m_vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
    // A fresh buffer each time, so the driver never waits for the previous draw.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_upload.size() * sizeof(UiVertex)),
                 m_upload.data(), GL_STREAM_DRAW);
    glEnable(GL_BLEND);
    glActiveTexture(GL_TEXTURE0);
    GLint first = 0;
    for (const Run& r : m_runs) {
        // Alpha is kept as coverage, so pictures drawn into clear textures stay see-through there.
        if (r.blend == BlendMode::Additive)
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        else
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                GL_ONE_MINUS_SRC_ALPHA);
        glBindTexture(GL_TEXTURE_2D, r.texture);
        glDrawArrays(GL_TRIANGLES, first, static_cast<GLsizei>(r.vertices.size()));
        first += static_cast<GLint>(r.vertices.size());
        ++drawCalls;
    }
    glBindVertexArray(0);
    m_runs.clear();
}
