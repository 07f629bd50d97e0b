#pragma once
// ColliderNotifier: tells its listeners which object touched its object: through its trigger, or
// with _isTrigger off through a solid collision; only objects whose tag is listed count (an empty
// list accepts all).

#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/scene/Component.h"

namespace Bramble::Helper::World {

class ColliderNotifier : public Engine::Component {
public:
    // "_isTrigger", "_requiredTags".
    void Fields(Engine::Reflector& r) override;

    void Setup(bool isTrigger, std::vector<std::string> requiredTags = {}) {
        _isTrigger = isTrigger;
        _requiredTags = std::move(requiredTags);
    }

    // The other object (for a collision, the object of the other body).
    Engine::Event<Engine::GameObject*> OnCollided;

    void OnTriggerEnter(Engine::Collider* other) override;
    void OnCollisionEnter(const Engine::Collision& collision) override;

private:
    void Accept(Engine::GameObject* other);

    bool _isTrigger = false;
    std::vector<std::string> _requiredTags;
};

}  // namespace Bramble::Helper::World
