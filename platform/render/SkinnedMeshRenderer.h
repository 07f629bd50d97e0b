#pragma once
// SkinnedMeshRenderer: draws a mesh whose blend shapes (morph targets) are weighted 0..100 each;
// the deformed copy is rebuilt only when a weight changes.

#include <memory>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

namespace Engine {

class SkinnedMeshRenderer : public Renderer {
public:
    // Editor-set fields, by the names scene files use.
    void Fields(Reflector& r) override;

    SkinnedMeshRenderer();
    ~SkinnedMeshRenderer() override;

    Mesh* SharedMesh() const { return mesh_.Get(); }
    void SetSharedMesh(Mesh* mesh);

    // 0 for an index the mesh does not have; writes to such an index are ignored.
    float GetBlendShapeWeight(int index) const;
    void SetBlendShapeWeight(int index, float weight);

    // The mesh to draw: the shared mesh, or its deformed copy while any weight is not 0.
    Mesh* DrawMesh();

private:
    Ref<Mesh> mesh_;
    std::vector<float> weights_;
    std::unique_ptr<Mesh> deformed_;
    bool dirty_ = false;
};

}  // namespace Engine
