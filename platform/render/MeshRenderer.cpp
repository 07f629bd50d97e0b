#include "platform/render/MeshRenderer.h"

#include "platform/data/Reflector.h"

namespace Engine {

void MeshRenderer::Fields(Reflector& r) {
    Renderer::Fields(r);
    r.Field("mesh", mesh_);
}

}  // namespace Engine
