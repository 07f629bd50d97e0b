/*
 * Ties each physics component class to the name string that ComponentRegistry knows it by; it is
 * one flat function without state of its own, so a further component type takes one more Register
 * line and its include.
 */
#include "platform/physics/PhysicsRegistration.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/NavigationAgent.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace Engine {

void RegisterPhysicsComponents() {
    ComponentRegistry::Register<Rigidbody>("Rigidbody");
    ComponentRegistry::Register<Collider>("Collider");
    ComponentRegistry::Register<BoxCollider>("BoxCollider");
    ComponentRegistry::Register<SphereCollider>("SphereCollider");
    ComponentRegistry::Register<CharacterJoint>("CharacterJoint");
    ComponentRegistry::Register<NavigationAgent>("NavigationAgent");
}

}  // namespace Engine
