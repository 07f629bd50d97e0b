/*
 * Reflects the renderer's mesh reference and gives colliders the mesh's box to fit; a missing or
 * vertexless mesh still reports found, but without a box.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/data/Reflector.h"
#include "platform/render/Mesh.h"

namespace Engine {

void MeshRenderer::Fields(Reflector& r) {
    Renderer::Fields(r);
    r.Field("mesh", mesh_);
}

Component::MeshFit MeshRenderer::FitForColliders() const {
    MeshFit fit;
    fit.found = true;
    const Mesh* mesh = GetMesh();
    if (!mesh || mesh->VertexCount() == 0) return fit;
    fit.empty = false;
    fit.center = mesh->BoundsCenter();
    fit.extents = mesh->BoundsExtents();
    return fit;
}

}  // namespace Engine
