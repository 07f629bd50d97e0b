#pragma once
// Instantiate: copies of scene objects, made through their field lists (TreeCopier).

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace Engine {

class GameObject;
class Transform;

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
