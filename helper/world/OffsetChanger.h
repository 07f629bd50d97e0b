#pragma once
// OffsetChanger: scrolls the main texture of its object's renderer along U (conveyor belts, flowing
// water). The offset is worked out from the game time since start, not added up frame by frame.

#include "platform/core/Ref.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Component.h"

namespace Bramble::Helper::World {

class OffsetChanger : public Engine::Component {
public:
    // "_scrollSpeed" (texture widths per second).
    void Fields(Engine::Reflector& r) override;

    void SetScrollSpeed(float speed) { _scrollSpeed = speed; }

    void Start() override;
    void Update() override;

private:
    float _scrollSpeed = 0.5f;
    Engine::Ref<Engine::Renderer> _renderer;
};

}  // namespace Bramble::Helper::World
