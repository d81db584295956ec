/*
 * Gives a renderer a private material on demand and computes its world box from the mesh's local
 * one.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Transform.h"

Material* MeshRenderer::material() {
    // Assigning another sharedMaterial later makes the pointers differ, so the next call copies
    // again and releases the old copy.
    if (!m_ownMaterial || m_ownMaterial != sharedMaterial) {
        m_ownMaterial = sharedMaterial ? std::make_shared<Material>(*sharedMaterial)
                                       : std::make_shared<Material>();
        sharedMaterial = m_ownMaterial;
    }
    return m_ownMaterial.get();
}

Bounds MeshRenderer::bounds() const {
    Bounds out;
    out.center = transform()->position();
    if (!mesh || mesh->vertices.empty()) return out;
    const Matrix4 m = transform()->localToWorldMatrix();
    const Bounds& local = mesh->bounds();
    bool first = true;
    for (int i = 0; i < 8; ++i) {
        // The bits of i choose the corner's signs; all eight are needed because rotation can make
        // any corner outermost.
        const Vector3 corner =
            local.center + local.extents * Vector3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
        const Vector3 w = Vector3(m * Vector4(corner, 1.0f));
        if (first) {
            out.center = w;
            first = false;
        } else {
            out.Encapsulate(w);
        }
    }
    return out;
}
