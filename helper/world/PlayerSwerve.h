#pragma once
// PlayerSwerve: a swipe source: while the pointer is held, every finger movement is reported as a
// scaled 2D swipe (resolution-independent units times the multiplier) to whoever listens.

#include "platform/core/Event.h"
#include "platform/math/Vector2.h"
#include "platform/scene/Component.h"

namespace Engine {
class Finger;
}

namespace Bramble::Helper::Runner {

class PlayerSwerve : public Engine::Component {
public:
    // "_speedMultiplier".
    void Fields(Engine::Reflector& r) override;

    void SetSpeedMultiplier(float multiplier) { _speedMultiplier = multiplier; }

    Engine::Event<Engine::Vector2> OnSwerve;

    // Listens to the fingers from the first frame until it is destroyed.
    void Start() override;
    void OnDestroy() override;

private:
    void HandleFingerUpdate(const Engine::Finger& finger);

    float _speedMultiplier = 1.0f;
    bool _listening = false;
};

}  // namespace Bramble::Helper::Runner
