/*
 * Copies meshes and textures into GL objects and keeps them in two maps keyed by the source
 * object's address. A lookup compares the stored version with the source's and uploads when they
 * differ. An address can be reused after an object dies, so shared sources are also remembered by
 * weak pointer and checked on lookup. Calls that create or delete GL objects need the context
 * current, the destructor included. SetFrame supplies the frame number stamped on textures as they
 * are used, and Sweep must be given a number from the same count.
 */
#include "engine/render/gl/GlResourceCache.h"

#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/Texture2D.h"

namespace {
// GL takes attribute offsets as pointers into the bound buffer.
const void* AttribOffset(size_t bytes) {
    return reinterpret_cast<const void*>(bytes);  // NOLINT(performance-no-int-to-ptr)
}
}  // namespace

namespace {
// GL ignores the name zero when deleting, so an entry that never got buffers can pass through
// here. Resetting the entry also clears its version, which makes Get build it anew.
void FreeMesh(GlResourceCache::GpuMesh& m) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
    m = {};
}
}  // namespace

GlResourceCache::~GlResourceCache() {
    for (auto& [k, m] : m_meshes) FreeMesh(m);
    for (auto& [k, t] : m_textures) glDeleteTextures(1, &t.id);
}

const GlResourceCache::GpuMesh* GlResourceCache::Get(const std::shared_ptr<const Mesh>& mesh) {
    if (!mesh || mesh->triangles.empty()) return nullptr;
    // The first request creates an empty entry. References into an unordered_map survive
    // rehashing, so the pointer returned below stays valid until the entry is erased.
    GpuMesh& g = m_meshes[mesh.get()];
    // A new mesh at the address of a freed one must not reuse its buffers.
    if (g.version && (g.owner.expired() || g.owner.lock() != mesh)) FreeMesh(g);
    if (g.version == mesh->version()) return g.indexCount ? &g : nullptr;
    g.owner = mesh;
    // Recorded before the validity check, so a broken mesh is tested once per version and not on
    // every request.
    g.version = mesh->version();
    if (!mesh->IsValid()) {
        g.indexCount = 0;  // skipped until the mesh changes again
        return nullptr;
    }
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
    }
    // Interleaved: position 3, normal 3, uv 2, colour 4; missing arrays get neutral values.
    const size_t n = mesh->vertices.size();
    std::vector<float> data;
    data.reserve(n * 12);
    for (size_t i = 0; i < n; ++i) {
        const Vector3& p = mesh->vertices[i];
        const Vector3 nr = i < mesh->normals.size() ? mesh->normals[i] : Vector3(0, 1, 0);
        const Vector2 uv = i < mesh->uv.size() ? mesh->uv[i] : Vector2(0.0f);
        const Color c = i < mesh->colors.size() ? mesh->colors[i] : Color::White();
        data.insert(data.end(), {p.x, p.y, p.z, nr.x, nr.y, nr.z, uv.x, uv.y, c.r, c.g, c.b, c.a});
    }
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                 GL_STATIC_DRAW);
    // The index buffer binding is stored in the vertex array object, so it has to be made while
    // g.vao is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh->triangles.size() * sizeof(uint32_t)),
                 mesh->triangles.data(), GL_STATIC_DRAW);
    const GLsizei stride = 12 * sizeof(float);
    const int sizes[4] = {3, 3, 2, 4};
    size_t offset = 0;
    for (GLuint a = 0; a < 4; ++a) {
        glEnableVertexAttribArray(a);
        // The byte offsets come out as 0, 12, 24 and 32 within a 48-byte vertex.
        glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride,
                              AttribOffset(offset * sizeof(float)));
        offset += sizes[a];
    }
    glBindVertexArray(0);
    g.indexCount = static_cast<GLsizei>(mesh->triangles.size());
    return &g;
}

GLuint GlResourceCache::Upload(GpuTexture& slot, const Texture2D& t) {
    if (!slot.id) glGenTextures(1, &slot.id);
    glBindTexture(GL_TEXTURE_2D, slot.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Texture rows start at the bottom, as GL expects.
    if (slot.width == t.width() && slot.height == t.height())
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, t.width(), t.height(), GL_RGBA, GL_UNSIGNED_BYTE,
                        t.pixels().data());
    else
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width(), t.height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, t.pixels().data());
    // Only level 0 is uploaded, so the minifying filter must be one that needs no mipmaps; GL's
    // default would leave the texture incomplete.
    const GLint filter = t.filterBilinear ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    slot.version = t.version();
    slot.width = t.width();
    slot.height = t.height();
    return slot.id;
}

GLuint GlResourceCache::Get(const std::shared_ptr<const Texture2D>& texture) {
    if (!texture) return 0;
    GpuTexture& slot = m_textures[texture.get()];
    // An entry made by GetUntracked, or one whose owner is another texture, cannot be trusted to
    // match this one. Clearing the slot zeroes its size too, so Upload allocates new storage.
    if (slot.id && (!slot.tracked || slot.owner.expired() || slot.owner.lock() != texture)) {
        glDeleteTextures(1, &slot.id);
        slot = {};
    }
    slot.tracked = true;
    slot.owner = texture;
    slot.lastUsed = m_frame;
    if (slot.id && slot.version == texture->version()) return slot.id;
    return Upload(slot, *texture);
}

GLuint GlResourceCache::GetUntracked(const Texture2D* texture) {
    if (!texture) return 0;
    GpuTexture& slot = m_textures[texture];
    slot.lastUsed = m_frame;
    // There is no owner to check here, so a changed size forces an upload just as a changed
    // version does.
    if (slot.id && slot.version == texture->version() && slot.width == texture->width() &&
        slot.height == texture->height())
        return slot.id;
    return Upload(slot, *texture);
}

void GlResourceCache::Sweep(uint64_t frame) {
    for (auto it = m_meshes.begin(); it != m_meshes.end();) {
        if (it->second.owner.expired()) {
            FreeMesh(it->second);
            it = m_meshes.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        const GpuTexture& t = it->second;
        // An untracked texture last used in frame 10 survives the sweeps of frames 11 and 12 and
        // is freed in frame 13.
        const bool gone = t.tracked ? t.owner.expired() : frame > t.lastUsed + 2;
        if (gone) {
            glDeleteTextures(1, &it->second.id);
            it = m_textures.erase(it);
        } else {
            ++it;
        }
    }
}
