#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/Texture2D.h"

/// How a surface mixes with what is behind it.
enum class BlendMode { Opaque, Transparent, Additive };

/// How a surface looks: base colour ("_Color"), an optional texture ("_MainTex") with offset and
/// scale, a tint ("_TintColor"), blending, lighting and fog. The drawn colour is texture x vertex
/// colour x "_Color" x "_TintColor"; lit surfaces add the directional light and ambient.
class Material {
public:
    Material() = default;
    /// A material of a base colour.
    explicit Material(Color c, BlendMode blend = BlendMode::Opaque) : color(c), blendMode(blend) {}

    /// A name for logs and tests.
    std::string name;
    /// Base colour ("_Color"); its alpha is the surface's alpha.
    Color color = Color::White();
    /// Texture ("_MainTex"), or none.
    std::shared_ptr<Texture2D> mainTexture;
    /// Offset of the texture coordinates ("_MainTex" offset).
    Vector2 mainTextureOffset{0.0f};
    /// Scale of the texture coordinates ("_MainTex" scale).
    Vector2 mainTextureScale{1.0f};
    /// Blending with the frame.
    BlendMode blendMode = BlendMode::Opaque;
    /// Shaded by the lights (false: shows its colour as it is).
    bool lit = true;
    /// Fades into the fog colour with distance.
    bool receivesFog = true;
    /// Draws both sides of each triangle.
    bool doubleSided = false;
    /// Drawing order among see-through surfaces (higher draws later).
    int renderQueue = 0;

    /// Sets a colour property ("_Color" is the base colour).
    void SetColor(const std::string& property, Color c);
    /// A colour property; "_TintColor" and unknown names read white.
    Color GetColor(const std::string& property) const;
    /// Sets a float property.
    void SetFloat(const std::string& property, float v) { m_floats[property] = v; }
    /// A float property, or 0.
    float GetFloat(const std::string& property) const;
    /// Sets a texture property ("_MainTex" is the main texture).
    void SetTexture(const std::string& property, std::shared_ptr<Texture2D> t);
    /// A texture property, or none.
    std::shared_ptr<Texture2D> GetTexture(const std::string& property) const;
    /// Sets a texture's coordinate offset ("_MainTex").
    void SetTextureOffset(const std::string& property, Vector2 offset);
    /// A texture's coordinate offset ("_MainTex"), or zero.
    Vector2 GetTextureOffset(const std::string& property) const;
    /// Whether a property of any kind was set (or is built in).
    bool HasProperty(const std::string& property) const;
    /// The tint ("_TintColor", white when unset).
    Color tintColor() const { return GetColor("_TintColor"); }

private:
    std::map<std::string, Color> m_colors;
    std::map<std::string, float> m_floats;
    std::map<std::string, std::shared_ptr<Texture2D>> m_textures;
};
