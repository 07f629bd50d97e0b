/*
 * Connects a collider component to its shape in the physics world. Enabling adds it, and
 * disabling, destroying or destruction removes it. Between those, a trigger change rebinds it at
 * once, while a geometry change only sets a flag. Without a shape, changes stay in the fields.
 */
#include "platform/physics/Collider.h"

#include "platform/data/Reflector.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsShape.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace Engine {

Collider::~Collider() {
    if (physics_) physics_->World().Remove(this);
}

void Collider::Fields(Reflector& r) {
    r.Field("isTrigger", isTrigger_);
}

void Collider::OnEnable() {
    PhysicsWorld::Get().Add(this);
}

void Collider::OnDisable() {
    if (physics_) physics_->World().Remove(this);
}

void Collider::OnDestroy() {
    if (physics_) physics_->World().Remove(this);
}

void Collider::SetIsTrigger(bool isTrigger) {
    if (isTrigger_ == isTrigger) return;
    isTrigger_ = isTrigger;
    if (physics_) physics_->World().Rebind(this);
}

void Collider::GeometryChanged() {
    if (physics_) physics_->geometryDirty = true;
}

Rigidbody* Collider::AttachedRigidbody() const {
    // Once bound, the shape's own record decides, and a null body means static.
    if (physics_ && physics_->bound) return physics_->body ? physics_->body->rigidbody : nullptr;
    // Not simulated yet: the body it will join at the next sync.
    for (const Transform* t = GetTransform(); t; t = t->Parent())
        if (Rigidbody* r = t->GetGameObject()->GetComponent<Rigidbody>(); r && r->IsActiveAndEnabled())
            return r;
    // The search began at this object, so its own body wins over an ancestor's, and disabled
    // bodies were passed over.
    return nullptr;
}

Component::MeshFit Collider::DrawnMeshFit() const {
    for (const auto& c : GetGameObject()->Components()) {
        MeshFit fit = c->FitForColliders();
        // The first component that reports a fit ends the search, even if that fit is empty.
        if (fit.found) return fit;
    }
    return {};
}

}  // namespace Engine
