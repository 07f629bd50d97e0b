#include "helper/world/OffsetChanger.h"

#include "platform/data/Reflector.h"
#include "platform/render/Material.h"
#include "platform/time/Time.h"

namespace Bramble::Helper::World {

void OffsetChanger::Fields(Engine::Reflector& r) {
    r.Field("_scrollSpeed", _scrollSpeed);
}

void OffsetChanger::Start() {
    _renderer = GetComponent<Engine::Renderer>();
}

void OffsetChanger::Update() {
    Engine::Renderer* renderer = _renderer.Get();
    if (!renderer) return;
    // The renderer's own material, so that other objects sharing the material keep still.
    renderer->GetMaterial()->SetMainTextureOffset({Engine::Time::SinceStart() * _scrollSpeed, 0});
}

}  // namespace Bramble::Helper::World
