#pragma once
// The physics components' registration for scene files: Rigidbody, Collider (abstract: for
// references), BoxCollider, SphereCollider, CharacterJoint and NavigationAgent, under those names. Called by
// the engine's registration with the other layers' own; calling it again is harmless.

namespace Engine {

void RegisterPhysicsComponents();

}  // namespace Engine
