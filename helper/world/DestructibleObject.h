#pragma once
// DestructibleObject: breaks its object apart on request: the object's own body goes, prize objects
// appear, hidden ones vanish, and every piece below it flies off on a body of its own, pushed away
// from the explosion point. It breaks once; later requests do nothing.

#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace Bramble::Helper::World {

class DestructibleObject : public Engine::Component {
public:
    // "_hideObjects", "_prizeObjects", "_explosionForce", "_explosionRadius", "_explosionPoint".
    void Fields(Engine::Reflector& r) override;

    void Setup(std::vector<Engine::Ref<Engine::GameObject>> hideObjects,
               std::vector<Engine::Ref<Engine::GameObject>> prizeObjects, float explosionForce,
               float explosionRadius, Engine::Transform* explosionPoint) {
        _hideObjects = std::move(hideObjects);
        _prizeObjects = std::move(prizeObjects);
        _explosionForce = explosionForce;
        _explosionRadius = explosionRadius;
        _explosionPoint = explosionPoint;
    }

    // Breaks the object. Without an explosion point the push comes from the object's own position.
    // The push is an impulse (newton-seconds at the explosion's centre, falling to nothing at its
    // radius), so that the pieces visibly fly apart whatever the step length.
    void Destruct();
    bool Destructed() const { return _destructed; }
    // Raised once, when the object has broken.
    Engine::Event<> OnDestructed;

private:
    std::vector<Engine::Ref<Engine::GameObject>> _hideObjects;
    std::vector<Engine::Ref<Engine::GameObject>> _prizeObjects;
    float _explosionForce = 1.0f;
    float _explosionRadius = 2.0f;
    Engine::Ref<Engine::Transform> _explosionPoint;
    bool _destructed = false;
};

}  // namespace Bramble::Helper::World
