/*
 * Start looks the renderer up once, and Update sets its texture offset outright from the clock.
 */
#include "helper/world/MaterialTiler.h"

#include "platform/data/Reflector.h"
#include "platform/render/Material.h"
#include "platform/time/Time.h"

namespace Bramble::Helper::World {

void MaterialTiler::Fields(Engine::Reflector& r) {
    r.Field("_scrollVelocity", _scrollVelocity);
}

void MaterialTiler::Start() {
    rend = GetComponent<Engine::Renderer>();
}

void MaterialTiler::Update() {
    Engine::Renderer* renderer = rend.Get();
    if (!renderer) return;
    const float t = Engine::Time::SinceStart();
    // Nothing accumulates: a velocity of (0.5, 0) gives an offset of (2, 0) at 4 seconds.
    renderer->GetMaterial()->SetMainTextureOffset(_scrollVelocity * t);
}

}  // namespace Bramble::Helper::World
