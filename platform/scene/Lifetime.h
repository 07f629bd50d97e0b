#pragma once
// Making, copying and destroying scene objects.

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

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

// Copies an object tree. References inside the tree are re-pointed to the copies; references to
// objects outside stay as they are. The copy goes to the active scene (under parent when given).
// Under a parent the copy keeps the original's local pose, so that a row template copied under a
// list, or a bead copied under its template's own parent, lands where the template sits in its
// parent; worldPositionStays keeps the original's world pose instead.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr,
                        bool worldPositionStays = false);
GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr);
// Copies the component's object and returns the copy's component at the same place.
template <class T>
T* Instantiate(const T* original, Transform* parent = nullptr, bool worldPositionStays = false);

}  // namespace Engine

#include "platform/scene/GameObject.h"

namespace Engine {

template <class T>
T* Instantiate(const T* original, Transform* parent, bool worldPositionStays) {
    const GameObject* source = original->GetGameObject();
    const auto& comps = source->Components();
    size_t index = 0;
    while (index < comps.size() && comps[index].get() != original)
        ++index;
    GameObject* copy = Instantiate(source, parent, worldPositionStays);
    if (!copy || index >= copy->Components().size()) return nullptr;
    return dynamic_cast<T*>(copy->Components()[index].get());
}

}  // namespace Engine
