#pragma once
// MeshRenderer: draws a mesh with the object's transform and the renderer's material.

#include "platform/core/Ref.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

namespace Engine {

class MeshRenderer : public Renderer {
public:
    // Editor-set fields, by the names scene files use.
    void Fields(Reflector& r) override;

    MeshRenderer() : Renderer(RendererKind::Mesh) {}

    Mesh* GetMesh() const { return mesh_.Get(); }
    MeshFit FitForColliders() const override;
    void SetMesh(Mesh* mesh) { mesh_ = mesh; }

private:
    Ref<Mesh> mesh_;
};

}  // namespace Engine
