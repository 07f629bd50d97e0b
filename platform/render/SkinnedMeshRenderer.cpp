/*
 * Blends weighted shape offsets into a private copy of the shared mesh, which itself is never
 * changed here. Weight changes only set dirty_; the work waits until DrawMesh is called and finds
 * a non-zero weight.
 */
#include "platform/render/SkinnedMeshRenderer.h"

#include "platform/data/Reflector.h"
#include "platform/render/Mesh.h"

namespace Engine {

SkinnedMeshRenderer::SkinnedMeshRenderer() : Renderer(RendererKind::SkinnedMesh) {}
SkinnedMeshRenderer::~SkinnedMeshRenderer() = default;

// Weights and the deformed copy belong to the old mesh's shapes and vertices, so both are dropped.
void SkinnedMeshRenderer::SetSharedMesh(Mesh* mesh) {
    mesh_ = mesh;
    weights_.clear();
    deformed_.reset();
    dirty_ = false;
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
    if (index < 0 || index >= int(weights_.size())) return 0.0f;
    return weights_[size_t(index)];
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
    Mesh* m = mesh_.Get();
    if (!m || index < 0 || index >= m->BlendShapeCount()) return;
    // Weights are stored only from the first valid write on; until then every index reads as 0.
    if (weights_.size() < size_t(m->BlendShapeCount())) weights_.resize(size_t(m->BlendShapeCount()), 0.0f);
    if (weights_[size_t(index)] == weight) return;
    weights_[size_t(index)] = weight;
    dirty_ = true;
}

Mesh* SkinnedMeshRenderer::DrawMesh() {
    Mesh* m = mesh_.Get();
    if (!m) return nullptr;
    bool any = false;
    for (float w : weights_)
        any = any || w != 0.0f;
    // With all weights 0, dirty_ stays as it is, so a pending change still forces a rebuild once a
    // weight is non-zero.
    if (!any) return m;
    if (!deformed_ || dirty_) {
        std::vector<Vector3> v = m->Vertices();
        for (size_t s = 0; s < weights_.size(); ++s) {
            const auto& d = m->GetBlendShapeDeltas(int(s));
            // Offsets are added vertex by vertex, so a shape whose count differs from the mesh's
            // is skipped.
            if (weights_[s] == 0.0f || d.size() != v.size()) continue;
            // Weights are percentages: 50 gives 0.5, adding half of each offset.
            float f = weights_[s] / 100.0f;
            for (size_t i = 0; i < v.size(); ++i)
                v[i] += d[i] * f;
        }
        if (!deformed_) deformed_ = std::make_unique<Mesh>(m->Name() + " (Deformed)");
        deformed_->Clear();
        deformed_->SetVertices(std::move(v));
        deformed_->SetUv(m->Uv());
        deformed_->SetTriangles(m->Triangles());
        deformed_->RecalculateNormals();
        dirty_ = false;
    }
    return deformed_.get();
}

void SkinnedMeshRenderer::Fields(Reflector& r) {
    Renderer::Fields(r);
    r.Field("mesh", mesh_);
    r.Field("blendShapeWeights", weights_);
    // The reflector may have written new weights or another mesh without going through the
    // setters.
    dirty_ = true;
}

}  // namespace Engine
