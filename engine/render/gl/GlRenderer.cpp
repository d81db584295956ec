/*
 * Draws a frame of the scene with OpenGL into an offscreen target, copies it to the window's
 * framebuffer and keeps it for reading back. Each active camera in turn draws its meshes, then
 * particles and sprites, then the canvases tied to it; overlay canvases and queued GUI draws
 * follow on top. Meshes go out one draw call per object, while everything made of quads passes
 * through one shared batch that has to be flushed before GL state changes. The steps share GL
 * state, so BeginPass sets the baseline and each step restores what it altered. A frame can also
 * be left undrawn by DrawLater, in which case ReadPixels draws it on demand.
 */
#include "engine/render/gl/GlRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/Mathf.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/GUI.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLayout.h"
#include "engine/render/Texture2D.h"
#include "engine/render/UiDrawList.h"
#include "engine/render/UiGeometry.h"
#include "engine/render/gl/GlContext.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlQuadBatch.h"
#include "engine/render/gl/GlResourceCache.h"

namespace {
// u_uvTransform holds the scale in xy and the offset in zw: with scale 2 and offset 0.5, a uv of 1
// becomes 2.5. v_depth is the view-space z that the fragment shader uses for fog.
const char* kMeshVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
uniform mat4 u_model;
uniform mat4 u_view;
uniform mat4 u_viewProj;
uniform mat3 u_normalMatrix;
uniform vec4 u_uvTransform;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;
out float v_depth;
void main() {
    vec4 world = u_model * vec4(a_position, 1.0);
    v_normal = u_normalMatrix * a_normal;
    v_uv = a_uv * u_uvTransform.xy + u_uvTransform.zw;
    v_color = a_color;
    v_depth = (u_view * world).z;
    gl_Position = u_viewProj * world;
}
)";

// u_fog.x picks the mode: 0 none, 1 linear, 2 exponential, 3 exponential squared, compared at half
// steps because it travels as a float. y, z and w are start, end and density. Linear fog from 10
// to 50 at depth 20 gives f = 30 / 40 = 0.75, so three quarters of the surface colour stays. The
// 1e-4 floor avoids dividing by zero when start equals end. Light and fog leave alpha alone.
const char* kMeshFragment = R"(
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
in float v_depth;
uniform vec4 u_color;
uniform float u_lit;
uniform float u_useTexture;
uniform sampler2D u_texture;
uniform vec3 u_lightDir;
uniform vec3 u_lightColor;
uniform vec3 u_ambient;
uniform vec4 u_fog;
uniform vec3 u_fogColor;
out vec4 o_color;
void main() {
    vec4 c = v_color * u_color;
    if (u_useTexture > 0.5) c *= texture(u_texture, v_uv);
    if (u_lit > 0.5) {
        vec3 n = normalize(v_normal);
        if (!gl_FrontFacing) n = -n;
        float d = max(dot(n, u_lightDir), 0.0);
        c.rgb *= u_ambient + u_lightColor * d;
    }
    if (u_fog.x > 0.5) {
        float z = abs(v_depth);
        float f;
        if (u_fog.x < 1.5) f = clamp((u_fog.z - z) / max(u_fog.z - u_fog.y, 1e-4), 0.0, 1.0);
        else if (u_fog.x < 2.5) f = exp(-u_fog.w * z);
        else { float k = u_fog.w * z; f = exp(-k * k); }
        c.rgb = mix(u_fogColor, c.rgb, f);
    }
    o_color = c;
}
)";

// a_sdf is a vertex attribute rather than a uniform, so glyphs and plain images can share this
// program without a state change between them.
const char* kQuadVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in float a_sdf;
uniform mat4 u_viewProj;
out vec2 v_uv;
out vec4 v_color;
out float v_sdf;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    v_sdf = a_sdf;
    gl_Position = u_viewProj * vec4(a_position, 1.0);
}
)";

// For glyphs only the texture's alpha is read, as a distance, and the colour comes from the
// vertex. The lower clamp on w keeps the two smoothstep edges apart where the field is flat; equal
// edges would give an undefined result.
const char* kQuadFragment = R"(
in vec2 v_uv;
in vec4 v_color;
in float v_sdf;
uniform sampler2D u_texture;
out vec4 o_color;
void main() {
    vec4 t = texture(u_texture, v_uv);
    if (v_sdf > 0.5) {
        // Glyph outlines sit at 0.5 of the distance field; the ramp is one screen pixel wide.
        float w = clamp(fwidth(t.a) * 0.75, 1.0 / 255.0, 0.5);
        o_color = vec4(v_color.rgb, v_color.a * smoothstep(0.5 - w, 0.5 + w, t.a));
    } else {
        o_color = t * v_color;
    }
}
)";

Color Mul(const Color& a, const Color& b) {
    return Color(a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a);
}
Vector3 Rgb(const Color& c) {
    return Vector3(c.r, c.g, c.b);
}

// An offscreen colour + depth target.
struct Target {
    // fbo doubles as the sign that storage exists: 0 means nothing is allocated. There is no
    // destructor, so the owner has to call Free while the GL context is current.
    GLuint fbo = 0, color = 0, depth = 0;
    int width = 0, height = 0;

    // Reallocates only when the size changes, and the old picture is lost then. fbo may get a new
    // name here, so callers bind it after this call, not before. Renderbuffers are enough because
    // the result is only blitted or read back, not sampled.
    void Ensure(int w, int h) {
        if (fbo && w == width && h == height) return;
        Free();
        width = w;
        height = h;
        glGenFramebuffers(1, &fbo);
        glGenRenderbuffers(1, &color);
        glGenRenderbuffers(1, &depth);
        glBindRenderbuffer(GL_RENDERBUFFER, color);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                  depth);
    }
    // Zeroing the names makes a second call do nothing and makes the next Ensure allocate again.
    void Free() {
        if (!fbo) return;
        glDeleteFramebuffers(1, &fbo);
        glDeleteRenderbuffers(1, &color);
        glDeleteRenderbuffers(1, &depth);
        fbo = color = depth = 0;
    }
};

// What one camera pass needs to know.
struct View {
    // The three axes and the position are in world space. Particles use right and up to face the
    // camera; sorting measures distance along forward.
    Matrix4 view{1.0f}, proj{1.0f}, viewProj{1.0f};
    Vector3 position{0.0f}, right{1, 0, 0}, up{0, 1, 0}, forward{0, 0, 1};
};

// Builds a left-handed projection, with +z ahead of the camera and clip depth from -1 to 1 as GL
// expects. The field of view is vertical and in degrees, and aspect is width over height, so the
// height must not be zero.
View MakeView(const Camera& cam, float aspect) {
    View v;
    v.view = cam.worldToCameraMatrix();
    v.proj = glm::perspectiveLH_NO(cam.fieldOfView * Mathf::Deg2Rad, aspect, cam.nearClipPlane,
                                   cam.farClipPlane);
    // Matrices apply from right to left: world to camera first, then the projection.
    v.viewProj = v.proj * v.view;
    const Quaternion r = cam.transform()->rotation();
    v.position = cam.transform()->position();
    v.right = r * Vector3(1, 0, 0);
    v.up = r * Vector3(0, 1, 0);
    v.forward = r * Vector3(0, 0, 1);
    return v;
}
}  // namespace

// All GL state and objects behind GlRenderer. The destructor of GlRenderer resets it by hand so
// that its members go while the context is current.
struct GlRenderer::Impl {
    GlProgram meshProgram, quadProgram;
    GlResourceCache cache;
    GlQuadBatch batch;
    GLuint samplerRepeat[2] = {0, 0};  // nearest, linear
    // white stands in for quads without a texture, leaving just their vertex colour; dot is used
    // by particle systems whose material has no texture.
    std::shared_ptr<Texture2D> white, dot;
    Material defaultMaterial;
    // Two separate targets, so RenderToTexture does not overwrite the screen picture that
    // ReadPixels returns.
    Target frame, offscreen;
    // Set at the end of Render; until then ReadPixels has nothing to return and reports false.
    bool hasFrame = false;
    std::function<void()> undrawn;  // draws the current frame, when it was left undrawn
    Engine* engine = nullptr;       // the engine being drawn
    uint64_t frames = 0;
    // Counts mesh draws only. The batch keeps its own counter, and Render adds the two.
    int drawCalls = 0;

    // includeInactive drops the test for being active in the scene, but a renderer whose own
    // enabled flag is off is still left out.
    void DrawMeshes(const View& v, const std::vector<MeshRenderer*>& renderers,
                    bool includeInactive);
    void DrawEffects(const View& v, const std::vector<ParticleSystem*>& systems,
                     const std::vector<SpriteRenderer*>& sprites, bool includeInactive);
    void AddParticles(const View& v, const ParticleSystem& ps, std::vector<UiVertex>& verts);
    void DrawGui(int width, int height);
    void DrawCanvas(const UiCanvasDraw& canvas, const Matrix4& viewProj, bool flat);
    void DrawText(const UiTextDraw& text, Font& font);
    void BeginPass();
};

// Sets the state that mesh drawing and clearing start from. The depth mask matters for clears too:
// glClear leaves the depth buffer untouched while depth writes are off, so this has to run before
// a clear that follows blended drawing.
void GlRenderer::Impl::BeginPass() {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    // Meshes are wound clockwise seen from the front, and clip space keeps the world's handedness.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
}

// Sorts the renderers into opaque and blended lists, sets the uniforms shared by the pass, then
// draws opaque meshes first so that their depth hides blended ones behind them. Expects BeginPass
// state and `engine` to be set, since lights are looked up there.
void GlRenderer::Impl::DrawMeshes(const View& v, const std::vector<MeshRenderer*>& renderers,
                                  bool includeInactive) {
    struct Item {
        const GlResourceCache::GpuMesh* gpu;
        const Material* mat;
        Matrix4 model;
        float distance;
    };
    std::vector<Item> opaque, blended;
    for (MeshRenderer* r : renderers) {
        if (!r->enabled() || (!includeInactive && !r->isActiveAndEnabled())) continue;
        // A mesh for which the cache gives no GPU copy is skipped.
        const GlResourceCache::GpuMesh* gpu = cache.Get(r->mesh);
        if (!gpu) continue;
        const Material* mat = r->sharedMaterial ? r->sharedMaterial.get() : &defaultMaterial;
        Item it{gpu, mat, r->transform()->localToWorldMatrix(), 0.0f};
        if (mat->blendMode == BlendMode::Opaque) {
            opaque.push_back(it);
        } else {
            // Distance is measured along the view direction from the object's origin, not as a
            // straight line. With the camera at the origin looking along +z, an object at (3, 0,
            // 4) has distance 4, not 5.
            it.distance = glm::dot(Vector3(it.model[3]) - v.position, v.forward);
            blended.push_back(it);
        }
    }
    if (opaque.empty() && blended.empty()) return;
    // Fewer state changes: group opaque draws by material; see-through ones go far to near.
    std::stable_sort(opaque.begin(), opaque.end(),
                     [](const Item& a, const Item& b) { return a.mat < b.mat; });
    // The render queue outranks distance, so a material can force its meshes to draw later even
    // when they are farther away. Equal entries keep the order they were found in.
    std::stable_sort(blended.begin(), blended.end(), [](const Item& a, const Item& b) {
        if (a.mat->renderQueue != b.mat->renderQueue)
            return a.mat->renderQueue < b.mat->renderQueue;
        return a.distance > b.distance;
    });

    GlProgram& p = meshProgram;
    p.Use();
    p.Set("u_view", v.view);
    p.Set("u_viewProj", v.viewProj);
    p.Set("u_texture", 0);
    // The brightest light lights the scene.
    const Light* light = nullptr;
    // The strict comparison keeps the first light found when two are equally bright.
    for (const Light* l : engine->FindObjectsOfType<Light>())
        if (l->enabled() && (!light || l->intensity > light->intensity)) light = l;
    // The shader wants the direction towards the light, hence the minus sign. Without a light the
    // direction is arbitrary, as the zero colour removes its share and leaves the ambient part.
    p.Set("u_lightDir", light ? -light->transform()->forward() : Vector3(0, 1, 0));
    p.Set("u_lightColor", light ? Rgb(light->color) * light->intensity : Vector3(0.0f));
    p.Set("u_ambient",
          Rgb(Mul(RenderSettings::ambientLight(), Shader::GetGlobalColor("_AmbientColor"))));
    // These numbers must match the thresholds in the fragment shader. The mode is sent per
    // material below, because a material can opt out of fog by sending 0.
    const float fogMode = !RenderSettings::fog()                              ? 0.0f
                          : RenderSettings::fogMode() == FogMode::Linear      ? 1.0f
                          : RenderSettings::fogMode() == FogMode::Exponential ? 2.0f
                                                                              : 3.0f;
    p.Set("u_fogColor", Rgb(RenderSettings::fogColor()));

    // Starts at null so the first item always uploads its material. It carries over from the
    // opaque list to the blended one, so it must not outlive this pass's uniforms and texture
    // bindings.
    const Material* current = nullptr;
    auto drawItem = [&](const Item& it) {
        const Material& m = *it.mat;
        if (&m != current) {
            current = &m;
            p.Set("u_color", Mul(m.color, m.tintColor()));
            p.Set("u_lit", m.lit ? 1.0f : 0.0f);
            p.Set("u_uvTransform", Vector4(m.mainTextureScale, m.mainTextureOffset));
            p.Set("u_fog",
                  Vector4(m.receivesFog ? fogMode : 0.0f, RenderSettings::fogStartDistance(),
                          RenderSettings::fogEndDistance(), RenderSettings::fogDensity()));
            const GLuint tex =
                m.mainTexture ? cache.Get(std::shared_ptr<const Texture2D>(m.mainTexture)) : 0;
            // Texture name 0 means there is nothing to sample; the shader then uses the plain
            // vertex and material colour.
            p.Set("u_useTexture", tex ? 1.0f : 0.0f);
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, tex);
            // Materials repeat their texture, so scrolling offsets wrap around.
            glBindSampler(0,
                          m.mainTexture ? samplerRepeat[m.mainTexture->filterBilinear ? 1 : 0] : 0);
            if (m.doubleSided)
                glDisable(GL_CULL_FACE);
            else
                glEnable(GL_CULL_FACE);
        }
        p.Set("u_model", it.model);
        // The inverse transpose keeps normals perpendicular under uneven scale. Stretching x by 2
        // turns the surface direction (1, -1, 0) into (2, -1, 0), and the normal (1, 1, 0) into
        // (0.5, 1, 0), whose dot product is still 0.
        p.Set("u_normalMatrix", glm::transpose(glm::inverse(glm::mat3(it.model))));
        // A mirroring transform turns the winding around.
        glFrontFace(glm::determinant(glm::mat3(it.model)) < 0.0f ? GL_CCW : GL_CW);
        glBindVertexArray(it.gpu->vao);
        glDrawElements(GL_TRIANGLES, it.gpu->indexCount, GL_UNSIGNED_INT, nullptr);
        ++drawCalls;
    };
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    for (const Item& it : opaque) drawItem(it);
    // Blended meshes still test depth but do not write it, so they cannot hide one another or the
    // effects drawn after them.
    if (!blended.empty()) {
        glEnable(GL_BLEND);
        glDepthMask(GL_FALSE);
        // No item in this list is Opaque, so the first one always sets the blend function.
        BlendMode blend = BlendMode::Opaque;
        for (const Item& it : blended) {
            if (it.mat->blendMode != blend) {
                // Alpha is blended apart from colour because RenderToTexture keeps it. Transparent
                // draws build up coverage: alpha 0.5 over 0 gives 0.5, and over 0.5 gives 0.75.
                // Additive draws brighten the colour and leave the target's alpha as it was.
                blend = it.mat->blendMode;
                if (blend == BlendMode::Additive)
                    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
                else
                    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                        GL_ONE_MINUS_SRC_ALPHA);
            }
            drawItem(it);
        }
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    // With no vertex array bound, later buffer bindings cannot alter the last mesh's setup.
    glBindVertexArray(0);
    // A bound sampler overrides the texture's own filter and wrap settings, so leaving it would
    // make the quads drawn next repeat their textures.
    glBindSampler(0, 0);
    // The last mesh may have been mirrored or double-sided; both settings return to the baseline.
    glFrontFace(GL_CW);
    glEnable(GL_CULL_FACE);
}

// Appends six world-space vertices for each visible particle, in the order the system stores them;
// particles within one system are not sorted by distance.
void GlRenderer::Impl::AddParticles(const View& v, const ParticleSystem& ps,
                                    std::vector<UiVertex>& verts) {
    const Material* m = ps.material.get();
    const Color tint = m ? Mul(m->color, m->tintColor()) : Color::White();
    // An upper bound, as particles with no size or no alpha are dropped below.
    verts.reserve(ps.particles().size() * 6);
    for (const Particle& part : ps.particles()) {
        const Vector3 c = ps.WorldPosition(part);
        const float half = ps.CurrentSize(part) * 0.5f;
        const Color col = Mul(ps.CurrentColor(part), tint);
        if (half <= 0 || col.a <= 0) continue;
        // Squares face the camera, turned by the particle's rotation about the view axis.
        const float a = part.rotation * Mathf::Deg2Rad;
        // r and u are the half-width and half-height axes after the turn. At 90 degrees r becomes
        // the camera's up and u its left, a quarter turn counter-clockwise on screen.
        const Vector3 r = (v.right * std::cos(a) + v.up * std::sin(a)) * half;
        const Vector3 u = (v.up * std::cos(a) - v.right * std::sin(a)) * half;
        const UiVertex q[4] = {{c - r - u, {0, 0}, col, 0},
                               {c - r + u, {0, 1}, col, 0},
                               {c + r + u, {1, 1}, col, 0},
                               {c + r - u, {1, 0}, col, 0}};
        // Two triangles that share the diagonal from the lower left corner to the upper right one.
        verts.insert(verts.end(), {q[0], q[1], q[2], q[0], q[2], q[3]});
    }
}

// Runs after DrawMeshes: depth testing is still on, so nearer meshes hide effects, while depth
// writes are off so effects do not cut into each other.
void GlRenderer::Impl::DrawEffects(const View& v, const std::vector<ParticleSystem*>& systems,
                                   const std::vector<SpriteRenderer*>& sprites,
                                   bool includeInactive) {
    // Particles and world sprites blend with what is behind them: by sorting order, then far to
    // near.
    struct Item {
        // Exactly one of ps and sr is set, and that tells the drawing loop which kind the item is.
        int order;
        float distance;
        const ParticleSystem* ps;
        const SpriteRenderer* sr;
    };
    std::vector<Item> items;
    for (ParticleSystem* ps : systems) {
        if (!ps->enabled() || ps->particleCount() == 0) continue;
        if (!includeInactive && !ps->isActiveAndEnabled()) continue;
        // Particle systems always take order 0, so sprites with a negative sorting order draw
        // before them and those with a positive one after. At order 0 both kinds mix by distance.
        items.push_back(
            {0, glm::dot(ps->transform()->position() - v.position, v.forward), ps, nullptr});
    }
    for (SpriteRenderer* sr : sprites) {
        if (!sr->enabled() || !sr->sprite || (!includeInactive && !sr->isActiveAndEnabled()))
            continue;
        items.push_back({sr->sortingOrder,
                         glm::dot(sr->transform()->position() - v.position, v.forward), nullptr,
                         sr});
    }
    if (items.empty()) return;
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.order != b.order) return a.order < b.order;
        return a.distance > b.distance;
    });
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    // Not flat: these positions are in world space, where x and y do not tell whether two pieces
    // overlap on screen, so runs may not be rearranged.
    batch.Begin(quadProgram, v.viewProj, false);
    std::vector<UiVertex> verts;
    for (const Item& it : items) {
        verts.clear();
        if (it.ps) {
            const Material* m = it.ps->material.get();
            // Anything other than Additive, a missing material or an Opaque one included, is drawn
            // as Transparent.
            const BlendMode blend = m && m->blendMode == BlendMode::Additive
                                        ? BlendMode::Additive
                                        : BlendMode::Transparent;
            AddParticles(v, *it.ps, verts);
            batch.Add(cache.Get(std::shared_ptr<const Texture2D>(
                          m && m->mainTexture ? m->mainTexture : dot)),
                      blend, verts);
            continue;
        }
        const SpriteRenderer& sr = *it.sr;
        const Sprite& sp = *sr.sprite;
        // Turns pixels into world units, with 1 as the fallback against dividing by zero. A 64 by
        // 32 sprite at 32 pixels per unit is 2 by 1 units, and with its pivot at (0.5, 0.5) the
        // local rectangle starts at (-1, -0.5).
        const float ppu = sp.pixelsPerUnit > 0 ? sp.pixelsPerUnit : 1.0f;
        const Vector2 size = sp.rect.size() / ppu;
        const Rect local(-sp.pivot.x * size.x, -sp.pivot.y * size.y, size.x, size.y);
        Rect uv = sp.uv();
        // Mirrors by starting at the far edge with a negative extent: x 0.25 and width 0.5 become
        // x 0.75 and width -0.5.
        if (sr.flipX) uv = Rect(uv.xMax(), uv.y, -uv.width, uv.height);
        if (sr.flipY) uv = Rect(uv.x, uv.yMax(), uv.width, -uv.height);
        UiGeometry::AddQuad(verts, sr.transform()->localToWorldMatrix(), local, uv, sr.color);
        const GLuint tex =
            cache.Get(std::shared_ptr<const Texture2D>(sp.texture ? sp.texture : white));
        batch.Add(tex, sr.additive ? BlendMode::Additive : BlendMode::Transparent, verts);
    }
    // The batch draws only now, so this has to come before depth writes and culling are switched
    // back.
    batch.Flush();
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
}

// Draws the queued GUI rectangles over the finished frame. The queue is only read here, not
// emptied, and `order` points into it, so it must not change before the loop ends.
void GlRenderer::Impl::DrawGui(int width, int height) {
    const std::vector<GuiDraw>& queued = GUI::Queued();
    if (queued.empty()) return;
    std::vector<const GuiDraw*> order;
    order.reserve(queued.size());
    for (const GuiDraw& d : queued) order.push_back(&d);
    // Deeper draws first, so lower depths end up in front.
    std::stable_sort(order.begin(), order.end(),
                     [](const GuiDraw* a, const GuiDraw* b) { return a->depth > b->depth; });
    const Matrix4 screen =
        glm::ortho(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height), -1.0f, 1.0f);
    batch.Begin(quadProgram, screen, true);
    std::vector<UiVertex> verts;
    for (const GuiDraw* d : order) {
        verts.clear();
        // GUI space counts from the top; the screen from the bottom.
        const Rect r(d->rect.x, static_cast<float>(height) - d->rect.yMax(), d->rect.width,
                     d->rect.height);
        // With a height of 600, a rectangle at y 10 with height 20 ends 30 from the top, so its
        // lower edge lands at 570.
        UiGeometry::AddQuad(verts, Matrix4(1.0f), r, Rect(0, 0, 1, 1), d->color);
        batch.Add(cache.Get(std::shared_ptr<const Texture2D>(d->texture)), BlendMode::Transparent,
                  verts);
    }
    batch.Flush();
}

namespace {
// Gives null for an index out of range as well as for an empty entry, so callers need just one
// check.
const Sprite* SpriteAt(const UiTextDraw& text, int i) {
    if (i < 0 || i >= static_cast<int>(text.sprites.size())) return nullptr;
    return text.sprites[static_cast<size_t>(i)].get();
}

// Used both for drawing and by DrawLater, so that both ask the font for the same characters in the
// same way.
std::vector<TextQuad> LayOut(const UiTextDraw& text, Font& font) {
    return TextLayout::Build(
        font, text.runs, text.rect, text.alignment, text.lineSpacing, text.wrap, [&](int i) {
            const Sprite* s = SpriteAt(text, i);
            // Width over height lets an inline sprite keep its shape: 48 by 24 gives 2. A missing
            // sprite or one without height counts as square.
            return s && s->rect.height > 0 ? s->rect.width / s->rect.height : 1.0f;
        });
}
}  // namespace

// Adds all glyphs of the text as one piece, then each inline sprite as its own, since sprites may
// use different textures. A negative sprite index marks a glyph.
void GlRenderer::Impl::DrawText(const UiTextDraw& text, Font& font) {
    auto spriteAt = [&text](int i) { return SpriteAt(text, i); };
    const std::vector<TextQuad> quads = LayOut(text, font);
    if (quads.empty()) return;
    const Matrix4& m = text.toWorld;
    const Color tint = text.tint;
    const float alpha = text.alpha;
    std::vector<UiVertex> glyphs;
    for (const TextQuad& q : quads)
        if (q.sprite < 0) {
            Color c = Mul(q.color, tint);
            // The three alphas multiply: 0.8 from the span, 0.5 from the tint and 0.5 from the
            // text give 0.2.
            c.a *= alpha;
            // The final 1 marks the quad as a distance field, which sends it down the glyph branch
            // of the fragment shader.
            UiGeometry::AddQuad(glyphs, m, q.rect, q.uv, c, 1.0f);
        }
    // The atlas may have grown during layout: fetch it afterwards.
    batch.Add(cache.Get(std::shared_ptr<const Texture2D>(font.atlas())), BlendMode::Transparent,
              glyphs);
    std::vector<UiVertex> sprite;
    for (const TextQuad& q : quads) {
        if (q.sprite < 0) continue;
        const Sprite* s = spriteAt(q.sprite);
        if (!s) continue;
        sprite.clear();
        // Inline sprites keep their own colours; only the span's alpha fades them.
        UiGeometry::AddQuad(sprite, m, q.rect, s->uv(), Color(1, 1, 1, q.color.a * tint.a * alpha));
        batch.Add(s->texture ? cache.Get(std::shared_ptr<const Texture2D>(s->texture))
                             : cache.Get(std::shared_ptr<const Texture2D>(white)),
                  BlendMode::Transparent, sprite);
    }
}

// Draws one canvas in item order, flushing whenever the clip rectangle changes. Depth and culling
// are left to the caller, as overlays and canvases seen through a camera need different settings.
void GlRenderer::Impl::DrawCanvas(const UiCanvasDraw& canvas, const Matrix4& viewProj, bool flat) {
    batch.Begin(quadProgram, viewProj, flat);
    const std::shared_ptr<Font> font = Font::Default();
    // Starts empty to match the scissor test being off, so leading items without a clip cause no
    // flush.
    std::optional<Rect> clip;
    for (const UiDrawItem& item : canvas.items) {
        if (item.clip != clip) {
            // What was collected is drawn under the old scissor before the new one applies.
            batch.Flush();
            clip = item.clip;
            if (clip) {
                // Rounds outwards so that partly covered pixels stay visible: 10.2 to 20.5 becomes
                // 10 to 21, a width of 11. The clip is in framebuffer pixels counted from the
                // bottom left.
                const int x0 = static_cast<int>(std::floor(clip->xMin()));
                const int y0 = static_cast<int>(std::floor(clip->yMin()));
                const int x1 = static_cast<int>(std::ceil(clip->xMax()));
                const int y1 = static_cast<int>(std::ceil(clip->yMax()));
                glEnable(GL_SCISSOR_TEST);
                // glScissor rejects negative sizes; an inverted clip becomes an empty one that
                // hides everything.
                glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
            } else {
                glDisable(GL_SCISSOR_TEST);
            }
        }
        if (item.text) {
            // The item's own font wins over the default one; with neither, the text is skipped.
            if (Font* f = item.text->font ? item.text->font.get() : font.get())
                DrawText(*item.text, *f);
            continue;
        }
        // A tracked texture comes before an untracked one, and if the chosen one yields no GL name
        // the white texture takes its place.
        GLuint tex = item.texture            ? cache.Get(item.texture)
                     : item.untrackedTexture ? cache.GetUntracked(item.untrackedTexture)
                                             : 0;
        if (!tex) tex = cache.Get(std::shared_ptr<const Texture2D>(white));
        batch.Add(tex, BlendMode::Transparent, item.vertices);
    }
    // The last pieces must be drawn while their scissor still applies.
    batch.Flush();
    glDisable(GL_SCISSOR_TEST);  // clears and the final blit take the whole frame
}

GlRenderer::GlRenderer() : m_impl(std::make_unique<Impl>()) {}

GlRenderer::~GlRenderer() {
    if (!m_context) return;  // never set up: no GL object exists
    m_context->MakeCurrent();
    m_impl->frame.Free();
    m_impl->offscreen.Free();
    // GL ignores zero names, so this also holds after a Create that failed before the samplers
    // were made.
    glDeleteSamplers(2, m_impl->samplerRepeat);
    m_impl.reset();  // GL objects go while the context still exists
}

// Returns null and fills `error` when there is no context, a program does not build or GL reports
// an error. The renderer shares ownership of the context.
std::unique_ptr<GlRenderer> GlRenderer::Create(bool gles, std::shared_ptr<GlContext> context,
                                               std::string& error) {
    if (!context) {
        error = "no GL context";
        return nullptr;
    }
    context->MakeCurrent();
    std::unique_ptr<GlRenderer> r(new GlRenderer());
    // Stored before the programs are built, so that an early return destroys the half-made
    // renderer with the context made current.
    r->m_context = std::move(context);
    r->m_gles = gles;
    Impl& d = *r->m_impl;
    if (!d.meshProgram.Build(gles, kMeshVertex, kMeshFragment, error)) return nullptr;
    if (!d.quadProgram.Build(gles, kQuadVertex, kQuadFragment, error)) return nullptr;
    d.batch.Init();
    glGenSamplers(2, d.samplerRepeat);
    // Index 0 is nearest and 1 is linear, the order in which DrawMeshes picks by filterBilinear.
    for (int i = 0; i < 2; ++i) {
        const GLint f = i ? GL_LINEAR : GL_NEAREST;
        glSamplerParameteri(d.samplerRepeat[i], GL_TEXTURE_MIN_FILTER, f);
        glSamplerParameteri(d.samplerRepeat[i], GL_TEXTURE_MAG_FILTER, f);
        glSamplerParameteri(d.samplerRepeat[i], GL_TEXTURE_WRAP_S, GL_REPEAT);
        glSamplerParameteri(d.samplerRepeat[i], GL_TEXTURE_WRAP_T, GL_REPEAT);
    }
    d.white = Texture2D::Solid(1, 1, Color::White());
    d.white->name = "White";
    // The default particle: a round dot fading out towards its rim.
    d.dot = std::make_shared<Texture2D>(32, 32, Color(1, 1, 1, 0));
    d.dot->name = "ParticleDot";
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // Measures from the pixel's centre, as a share of the 16-pixel radius. Corners lie
            // beyond 1 and clamp to zero alpha.
            const float dist = glm::length(Vector2(x + 0.5f, y + 0.5f) - Vector2(16.0f)) / 16.0f;
            const float a = Mathf::Clamp01(1.0f - dist);
            // Eases the fade at both ends: 0.5 stays 0.5, while 0.25 drops to about 0.16. The
            // colour stays white throughout, so filtering brings in no dark rim.
            d.dot->SetPixel(x, y, Color(1, 1, 1, a * a * (3.0f - 2.0f * a)));
        }
    if (const GLenum e = glGetError(); e != GL_NO_ERROR) {
        error = "OpenGL error " + std::to_string(e) + " while setting up the renderer";
        return nullptr;
    }
    return r;
}

namespace {
// The active cameras in the order they draw.
std::vector<Camera*> DrawnCameras(Engine& engine) {
    // Lower depth comes first, and cameras of equal depth keep the order the engine lists them in.
    // Render and DrawLater both rely on this one order.
    std::vector<Camera*> cameras;
    for (Camera* c : engine.FindObjectsOfType<Camera>())
        if (c->isActiveAndEnabled()) cameras.push_back(c);
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return cameras;
}
}  // namespace

// Stores `draw` instead of drawing, replacing any earlier stored call. ReadPixels may run it
// later, so whatever it refers to must live until then or until the next Render, and it is
// expected to call Render.
void GlRenderer::DrawLater(Engine& engine, const UiDrawList& ui,
                           const std::function<void()>& draw) {
    // The font atlas grows as drawing meets new characters: lay the texts out in drawing order,
    // so a frame drawn later finds the atlas as drawing every frame would have left it.
    const std::shared_ptr<Font> font = Font::Default();
    const auto layOut = [&](const UiCanvasDraw& c) {
        // The quads are thrown away; only the layout's effect on the font is wanted.
        for (const UiDrawItem& item : c.items)
            if (item.text)
                if (Font* f = item.text->font ? item.text->font.get() : font.get())
                    LayOut(*item.text, *f);
    };
    // Follows the order in Render: canvases by camera first, then overlays. A canvas whose camera
    // is not drawn is skipped in both.
    for (const Camera* cam : DrawnCameras(engine))
        for (const UiCanvasDraw& c : ui.canvases)
            if (c.camera == cam) layOut(c);
    for (const UiCanvasDraw& c : ui.canvases)
        if (!c.camera) layOut(c);
    m_impl->undrawn = draw;
}

// Draws everything for one frame and leaves it in `frame`. Drawing the current state makes a
// stored undrawn frame obsolete, so that is dropped first.
void GlRenderer::Render(Engine& engine, const UiDrawList& ui) {
    Impl& d = *m_impl;
    d.undrawn = nullptr;
    m_context->MakeCurrent();
    // At least one pixel each way, which keeps the target valid and the aspect ratio free of a
    // division by zero.
    const int w = std::max(1, engine.screenWidth()), h = std::max(1, engine.screenHeight());
    d.frame.Ensure(w, h);
    d.engine = &engine;
    // Counting up first makes the first frame number 1.
    d.cache.SetFrame(++d.frames);
    d.drawCalls = 0;
    d.batch.drawCalls = 0;
    glBindFramebuffer(GL_FRAMEBUFFER, d.frame.fbo);
    glViewport(0, 0, w, h);
    d.BeginPass();

    const std::vector<Camera*> cameras = DrawnCameras(engine);
    // Without a camera the frame is still cleared to black, as overlays and GUI draw anyway.
    if (cameras.empty()) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    // Gathered once and shared by all cameras of the frame.
    const std::vector<MeshRenderer*> renderers = engine.FindObjectsOfType<MeshRenderer>();
    const std::vector<ParticleSystem*> systems = engine.FindObjectsOfType<ParticleSystem>();
    const std::vector<SpriteRenderer*> sprites = engine.FindObjectsOfType<SpriteRenderer>();
    for (size_t i = 0; i < cameras.size(); ++i) {
        const Camera& cam = *cameras[i];
        // The first camera clears to its background; later ones draw over it.
        if (i == 0) {
            const Color bg = cam.backgroundColor;
            glClearColor(bg.r, bg.g, bg.b, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        } else {
            // Keeps the earlier picture but forgets its depth, so nearer objects from an earlier
            // camera do not hide this one's.
            glClear(GL_DEPTH_BUFFER_BIT);
        }
        const View v = MakeView(cam, static_cast<float>(w) / static_cast<float>(h));
        d.DrawMeshes(v, renderers, false);
        d.DrawEffects(v, systems, sprites, false);
        // Canvases placed through this camera are drawn with it, hidden behind nearer meshes.
        glDisable(GL_CULL_FACE);
        // Canvas quads at nearly the same depth would otherwise fight; their order comes from the
        // list instead.
        glDepthMask(GL_FALSE);
        for (const UiCanvasDraw& c : ui.canvases)
            if (c.camera == &cam) d.DrawCanvas(c, v.viewProj, false);
        // Turns depth writes back on, without which the next camera's depth clear would have no
        // effect.
        d.BeginPass();
    }
    // Overlays: screen pixels, origin bottom-left, drawn in order over everything.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    // One unit is one pixel. The wide depth range keeps elements that are shifted or tilted in z
    // from being clipped.
    const Matrix4 screen =
        glm::ortho(0.0f, static_cast<float>(w), 0.0f, static_cast<float>(h), -100000.0f, 100000.0f);
    for (const UiCanvasDraw& c : ui.canvases)
        if (!c.camera) d.DrawCanvas(c, screen, true);
    d.DrawGui(w, h);
    d.BeginPass();

    // Both sides have the same size, so the copy is pixel for pixel. Buffers are not swapped here.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, d.frame.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    d.hasFrame = true;
    if (d.frames % 120 == 0) d.cache.Sweep(d.frames);
    m_drawCalls = d.drawCalls + d.batch.drawCalls;
}

// Returns the last frame as RGBA bytes, top row first, drawing it beforehand if DrawLater left it
// pending. The outputs are untouched when it returns false.
bool GlRenderer::ReadPixels(int& width, int& height, std::vector<uint8_t>& rgba) {
    Impl& d = *m_impl;
    if (d.undrawn) {
        // Moved into a local because Render clears `undrawn`, which would otherwise destroy the
        // function while it is running.
        const std::function<void()> draw = std::move(d.undrawn);
        draw();  // Render forgets the undrawn frame as it draws it
    }
    if (!d.hasFrame) return false;
    m_context->MakeCurrent();
    width = d.frame.width;
    height = d.frame.height;
    std::vector<uint8_t> raw(static_cast<size_t>(width) * height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, d.frame.fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL reads bottom row first; the screen has no see-through parts.
    rgba.resize(raw.size());
    // In a frame 600 high, GL's row 0 goes to row 599 of the result.
    const size_t row = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
        uint8_t* dst = &rgba[static_cast<size_t>(height - 1 - y) * row];
        std::copy_n(&raw[static_cast<size_t>(y) * row], row, dst);
        // Opaque meshes write their own alpha unblended, so the buffer may hold less than 255.
        for (size_t x = 3; x < row; x += 4) dst[x] = 255;
    }
    return true;
}

// Draws the scene, or just the objects under `only`, through the given camera into the target's
// pixels. Canvases and GUI are left out. With `only` set, inactive objects are drawn too, yet
// light and fog still come from the whole scene. Returns false for a target without area.
bool GlRenderer::RenderToTexture(Engine& engine, const Camera& camera, Texture2D& target,
                                 const SceneObject* only) {
    Impl& d = *m_impl;
    const int w = target.width(), h = target.height();
    if (w <= 0 || h <= 0) return false;
    m_context->MakeCurrent();
    d.offscreen.Ensure(w, h);
    d.engine = &engine;
    glBindFramebuffer(GL_FRAMEBUFFER, d.offscreen.fbo);
    glViewport(0, 0, w, h);
    d.BeginPass();
    const Color bg = camera.backgroundColor;
    // Unlike Render, this keeps the background's alpha, so a clear background gives a picture with
    // see-through surroundings.
    glClearColor(bg.r, bg.g, bg.b, bg.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const View v = MakeView(camera, static_cast<float>(w) / static_cast<float>(h));
    const bool subtree = only != nullptr;
    d.DrawMeshes(v,
                 subtree ? only->GetComponentsInChildren<MeshRenderer>(true)
                         : engine.FindObjectsOfType<MeshRenderer>(),
                 subtree);
    d.DrawEffects(v,
                  subtree ? only->GetComponentsInChildren<ParticleSystem>(true)
                          : engine.FindObjectsOfType<ParticleSystem>(),
                  subtree ? only->GetComponentsInChildren<SpriteRenderer>(true)
                          : engine.FindObjectsOfType<SpriteRenderer>(),
                  subtree);
    std::vector<uint8_t> raw(static_cast<size_t>(w) * h * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Reads from the offscreen target, still bound here for reading as well as drawing, and waits
    // until the GPU has finished it.
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Both count rows from the bottom.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint8_t* p = &raw[(static_cast<size_t>(y) * w + x) * 4];
            target.SetPixel(x, y, Color::FromBytes(p[0], p[1], p[2], p[3]));
        }
    return true;
}
