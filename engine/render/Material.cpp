/*
 * Looks up surface properties by name. "_Color" and "_MainTex" live in public fields and other
 * names in one map per type, so setters and getters must route names alike. Reading an unset name
 * returns a default and adds no entry, which keeps HasProperty truthful.
 */
#include "engine/render/Material.h"

void Material::SetColor(const std::string& property, Color c) {
    if (property == "_Color")
        color = c;
    else
        m_colors[property] = c;
}

Color Material::GetColor(const std::string& property) const {
    if (property == "_Color") return color;
    auto it = m_colors.find(property);
    return it != m_colors.end() ? it->second : Color::White();
}

float Material::GetFloat(const std::string& property) const {
    auto it = m_floats.find(property);
    return it != m_floats.end() ? it->second : 0.0f;
}

void Material::SetTexture(const std::string& property, std::shared_ptr<Texture2D> t) {
    if (property == "_MainTex")
        mainTexture = std::move(t);
    else
        m_textures[property] = std::move(t);
}

std::shared_ptr<Texture2D> Material::GetTexture(const std::string& property) const {
    if (property == "_MainTex") return mainTexture;
    auto it = m_textures.find(property);
    return it != m_textures.end() ? it->second : nullptr;
}

void Material::SetTextureOffset(const std::string& property, Vector2 offset) {
    // Only "_MainTex" has an offset; other names are ignored here and read back as zero.
    if (property == "_MainTex") mainTextureOffset = offset;
}

Vector2 Material::GetTextureOffset(const std::string& property) const {
    return property == "_MainTex" ? mainTextureOffset : Vector2(0.0f);
}

bool Material::HasProperty(const std::string& property) const {
    // Built-in names count as present even when no texture or tint was set.
    if (property == "_Color" || property == "_MainTex" || property == "_TintColor") return true;
    return m_colors.count(property) || m_floats.count(property) || m_textures.count(property);
}
