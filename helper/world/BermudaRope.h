#pragma once
// BermudaRope: when created, turns a chain of nested objects into a physics rope: every node from
// the tail up to the head gets a light body and a small ball collider and hangs from its parent by a
// joint, and the head is held still (kinematic, no gravity) so that it anchors the rope.

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

namespace Bramble::Helper::World {

class BermudaRope : public Engine::Component {
public:
    // "_headNode", "_tailNode" (the tail below the head, each node the first child of the one above).
    void Fields(Engine::Reflector& r) override;

    void SetNodes(Engine::Transform* head, Engine::Transform* tail) {
        _headNode = head;
        _tailNode = tail;
    }

    void Awake() override;

private:
    // Builds the rope from node upwards. A tail that is not below the head ends the rope at its
    // root, which then anchors it in the head's place (with a warning).
    void AttachRopeSystem(Engine::Transform* node);

    Engine::Ref<Engine::Transform> _headNode;
    Engine::Ref<Engine::Transform> _tailNode;
};

}  // namespace Bramble::Helper::World
