// SingletonSlot<T>: the one registered component of a type, shared by the kit's two singleton bases.
// It holds a handle, so a component whose object was destroyed (the last scene's) reads as empty.
#pragma once

#include "platform/core/Ref.h"
#include "platform/engine/World.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace Bramble::Helper {

template <class T>
class SingletonSlot {
public:
    // The registered component, or nullptr when none is registered or it has been destroyed.
    T* Get() const { return slot_.Get(); }
    bool IsEmpty() const { return !slot_; }
    void Set(T* component) { slot_ = component; }

    // The registered component; when the slot is empty, the first active T in the loaded scenes is
    // registered (possibly none). Creates nothing, so teardown code may call it: without a world
    // there is nothing to search.
    T* Find() {
        if (slot_ || !Engine::World::CurrentOrNull()) return slot_.Get();
        slot_ = Engine::FindObjectOfType<T>();
        return slot_.Get();
    }

    // As Find, and when there is still none, a new object named after the type (without its
    // namespace) with a T on it. The new component only has its defaults.
    T* FindOrCreate() {
        if (T* found = Find()) return found;
        Engine::GameObject* object = Engine::GameObject::Create(Engine::ShortTypeName(typeid(T).name()));
        // Its creation hook registers it too, unless a loader's construction scope delays the hook:
        // store it here so that the caller gets it either way.
        T* made = object->AddComponent<T>();
        slot_ = made;
        return made;
    }

private:
    Engine::Ref<T> slot_;
};

}  // namespace Bramble::Helper
