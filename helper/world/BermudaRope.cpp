/*
 * Builds the rope in one upward walk over the parents, starting at the tail and ending at the head
 * or the root. Each pass gives a node its body and collider, connects the joint of the node below,
 * and then either anchors the node or adds its own joint for the next pass to connect.
 */
#include "helper/world/BermudaRope.h"

#include "platform/core/Log.h"
#include "platform/data/Reflector.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/GameObject.h"

namespace Bramble::Helper::World {

namespace {

constexpr float kNodeRadius = 0.1f;
constexpr float kNodeMass = 0.1f;
constexpr float kNodeDrag = 0.2f;

}  // namespace

void BermudaRope::Fields(Engine::Reflector& r) {
    r.Field("_headNode", _headNode);
    r.Field("_tailNode", _tailNode);
}

void BermudaRope::Awake() {
    // With either end unset the objects are left as they are.
    if (_headNode && _tailNode) AttachRopeSystem(_tailNode.Get());
}

void BermudaRope::AttachRopeSystem(Engine::Transform* node) {
    Engine::Transform* head = _headNode.Get();
    Engine::Transform* tail = _tailNode.Get();
    for (;;) {
        Engine::GameObject* object = node->GetGameObject();
        Engine::Rigidbody* body = object->GetComponent<Engine::Rigidbody>();
        // A body already on the node is reused, but its mass and drags are overwritten below.
        if (!body) body = object->AddComponent<Engine::Rigidbody>();
        object->AddComponent<Engine::SphereCollider>()->SetRadius(kNodeRadius);
        body->SetMass(kNodeMass);
        body->SetDrag(kNodeDrag);
        body->SetAngularDrag(kNodeDrag);
        // The child's joint was added one pass earlier and can be connected only now that this
        // body exists. For head, A, tail: the pass on A connects the tail's joint, the pass on the
        // head connects A's. Children of the tail are not part of the rope, so it is skipped.
        if (node != tail && node->ChildCount() > 0)
            if (auto* joint = node->GetChild(0)->GetComponent<Engine::CharacterJoint>())
                joint->SetConnectedBody(body);
        Engine::Transform* parent = node->Parent();
        // Tested before a joint is added, so the anchor gets none.
        if (node == head || !parent) {
            if (node != head)
                Engine::Log::Warning("BermudaRope on \"" + Name() + "\": the head \"" + head->Name() +
                                     "\" is not above the tail \"" + tail->Name() +
                                     "\"; the rope ends at the root \"" + node->Name() + "\"");
            body->SetIsKinematic(true);
            body->SetUseGravity(false);
            return;
        }
        auto* joint = object->AddComponent<Engine::CharacterJoint>();
        joint->SetEnableCollision(true);
        joint->SetEnableProjection(true);
        node = parent;
    }
}

}  // namespace Bramble::Helper::World
