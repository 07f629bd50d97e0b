#pragma once
// Destroying scene objects, and keeping them across scene loads. Copies are Instantiate's
// (platform/data/Instantiate.h): they go through the objects' field lists.

namespace Engine {

class Object;
class GameObject;
class Component;
class Transform;

// Destroys a GameObject (with its subtree) or a component at the end of this frame, or once
// `delay` seconds of game time have passed. Destroying twice is harmless.
void Destroy(Object* object, float delay = 0.0f);
// Destroys now. Only for code that owns the object outright (loaders, tests); never inside hooks of
// the object being destroyed.
void DestroyImmediate(Object* object);
// Moves a root object (and its subtree) to the persistent scene so that scene loads keep it.
void DontDestroyOnLoad(GameObject* object);

}  // namespace Engine
