#pragma once
// Renderer: the base of every component that draws something in the world (meshes, sprites,
// lines, particles). It holds the material: the shared one set from outside, or the renderer's own
// copy made on the first GetMaterial(), so that changing one object's colour leaves the others
// alone.

#include <memory>

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

namespace Engine {

class Material;

enum class RendererKind { Mesh, SkinnedMesh, Sprite, Line, Particles };

class Renderer : public Component {
public:
    // Editor-set fields, by the names scene files use.
    void Fields(Reflector& r) override;

    ~Renderer() override;

    RendererKind Kind() const { return kind_; }

    // The shared material, or the renderer's own copy once it has one; the kind's default when unset.
    Material* SharedMaterial() const;
    // Sets the shared material and drops the renderer's own copy.
    void SetSharedMaterial(Material* material);
    // The renderer's own material: a copy of the shared one, made on the first call.
    Material* GetMaterial();
    // Replaces the renderer's own copy with a copy of material.
    void SetMaterial(const Material& material);
    bool HasOwnMaterial() const { return own_ != nullptr; }
    // A copy gets its own copy of the original's own material, so a colour set in code survives.
    void CopyRuntimeStateFrom(const Component& original) override;

    // Among transparent things, higher orders draw later (on top).
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    explicit Renderer(RendererKind kind);

private:
    friend class RenderRegistry;

    RendererKind kind_;
    Ref<Material> shared_;
    std::unique_ptr<Material> own_;
    int sortingOrder_ = 0;
    int registrySlot_ = -1;
};

}  // namespace Engine
