#pragma once
// MaterialTiler: scrolls the main texture of its object's renderer along U and V. The offset is
// worked out from the game time since start, so changing the velocity makes the texture jump.

#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Component.h"

namespace Bramble::Helper::World {

class MaterialTiler : public Engine::Component {
public:
    // "_scrollVelocity" (texture sizes per second along U and V).
    void Fields(Engine::Reflector& r) override;

    void SetScrollVelocity(Engine::Vector2 velocity) { _scrollVelocity = velocity; }

    void Start() override;
    void Update() override;

private:
    Engine::Vector2 _scrollVelocity;
    Engine::Ref<Engine::Renderer> rend;
};

}  // namespace Bramble::Helper::World
