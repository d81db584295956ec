#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

/// Draws a mesh with a material at its object's transform.
class MeshRenderer : public Component {
    DW_COMPONENT(MeshRenderer, Component)
public:
    /// The mesh to draw (none: nothing is drawn).
    std::shared_ptr<Mesh> mesh;
    /// The material, possibly shared with other renderers (none: plain white).
    std::shared_ptr<Material> sharedMaterial;
    /// This renderer's own material: the shared one is copied on first use, so changes made
    /// through it touch only this renderer.
    Material* material();
    /// Box around the mesh in world space.
    Bounds bounds() const;

private:
    std::shared_ptr<Material> m_ownMaterial;
};
