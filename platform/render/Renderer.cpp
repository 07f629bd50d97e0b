/*
 * Resolves which material a renderer draws with and keeps the renderer listed in RenderRegistry
 * while enabled. The private copy wins over the shared material, which wins over a default.
 */
#include "platform/render/Renderer.h"

#include "platform/data/Reflector.h"
#include "platform/render/Material.h"
#include "platform/render/RenderRegistry.h"

namespace Engine {

Renderer::Renderer(RendererKind kind) : kind_(kind) {}

// The registry is given a raw pointer, so the entry must go before the object does.
Renderer::~Renderer() {
    RenderRegistry::Remove(this, registrySlot_);
}

Material* Renderer::SharedMaterial() const {
    if (own_) return own_.get();
    if (Material* m = shared_.Get()) return m;
    // Mesh kinds fall back to the default material, sprites, lines and particles to the unlit one.
    return kind_ == RendererKind::Mesh || kind_ == RendererKind::SkinnedMesh ? Material::Default()
                                                                             : Material::DefaultUnlit();
}

void Renderer::SetSharedMaterial(Material* material) {
    shared_ = material;
    own_.reset();
}

Material* Renderer::GetMaterial() {
    if (!own_) own_ = SharedMaterial()->Clone();
    return own_.get();
}

void Renderer::SetMaterial(const Material& material) {
    // The clone is made before the old copy is released, so passing this renderer's own material
    // works.
    own_ = material.Clone();
}

void Renderer::CopyRuntimeStateFrom(const Component& original) {
    const auto& from = static_cast<const Renderer&>(original);
    if (from.own_) own_ = from.own_->Clone();
}

void Renderer::OnEnable() {
    RenderRegistry::Add(this, registrySlot_);
}

void Renderer::OnDisable() {
    RenderRegistry::Remove(this, registrySlot_);
}

void Renderer::Fields(Reflector& r) {
    r.Field("material", shared_);
    r.Field("sortingOrder", sortingOrder_);
}

}  // namespace Engine
