// LocalSingleton<T>: the base of a component of which one is wanted per scene (T is the deriving
// class). The first one created registers itself; others stay in the scene, unregistered and
// untouched. After a scene load the slot holds the last scene's destroyed component, which counts as
// empty, so the new scene's component registers.
#pragma once

#include "helper/SingletonSlot.h"
#include "platform/scene/Component.h"

namespace Bramble::Helper {

template <class T>
class LocalSingleton : public Engine::Component {
public:
    // The registered component, found in the loaded scenes or made on a new object when there is
    // none; never nullptr (a made one has only its defaults).
    static T* Instance() { return instance.FindOrCreate(); }
    // The registered component or one found in the loaded scenes, never a new one: what teardown
    // code (OnDestroy, OnDisable) asks for, so that nothing is made while a scene shuts down.
    static T* InstanceIfExists() { return instance.Find(); }

    // The creation hook. A subclass that extends it calls RegisterInstance() first.
    void Awake() override { RegisterInstance(); }

protected:
    LocalSingleton() = default;

    // Registers this component when the slot is empty. True when this is the registered one.
    bool RegisterInstance() {
        T* self = static_cast<T*>(this);
        if (instance.IsEmpty()) instance.Set(self);
        return instance.Get() == self;
    }

private:
    static inline SingletonSlot<T> instance;
};

}  // namespace Bramble::Helper
