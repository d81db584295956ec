#pragma once
#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <unordered_map>

class Mesh;
class Texture2D;

/// GPU copies of meshes and textures, uploaded on first use and again when their version
/// changes; copies of objects that are gone are freed by Sweep().
class GlResourceCache {
public:
    /// A mesh ready to draw.
    struct GpuMesh {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei indexCount = 0;
        uint64_t version = 0;
        std::weak_ptr<const Mesh> owner;
    };

    GlResourceCache() = default;
    ~GlResourceCache();
    GlResourceCache(const GlResourceCache&) = delete;
    GlResourceCache& operator=(const GlResourceCache&) = delete;

    /// The GPU copy of a mesh (nullptr for an empty or broken mesh).
    const GpuMesh* Get(const std::shared_ptr<const Mesh>& mesh);
    /// The GPU texture of a shared texture.
    GLuint Get(const std::shared_ptr<const Texture2D>& texture);
    /// The GPU texture of a texture known only by address; kept while it is used every frame.
    GLuint GetUntracked(const Texture2D* texture);
    /// Frees the copies whose objects are gone (and untracked ones unused for a while).
    void Sweep(uint64_t frame);
    /// Marks the frame untracked textures are used in.
    void SetFrame(uint64_t frame) { m_frame = frame; }

private:
    struct GpuTexture {
        GLuint id = 0;
        uint64_t version = 0;
        int width = 0, height = 0;
        std::weak_ptr<const Texture2D> owner;
        bool tracked = false;
        uint64_t lastUsed = 0;
    };
    GLuint Upload(GpuTexture& slot, const Texture2D& t);

    std::unordered_map<const Mesh*, GpuMesh> m_meshes;
    std::unordered_map<const Texture2D*, GpuTexture> m_textures;
    uint64_t m_frame = 0;
};
