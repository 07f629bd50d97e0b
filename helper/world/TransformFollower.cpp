/*
 * Copies the target's position during Update, so a move made later in the frame shows on the next
 * one.
 */
#include "helper/world/TransformFollower.h"

#include "platform/data/Reflector.h"

void TransformFollower::Fields(Engine::Reflector& r) {
    r.Field("_target", _target);
}

void TransformFollower::Update() {
    if (Engine::Transform* target = _target.Get()) GetTransform()->SetPosition(target->Position());
}
