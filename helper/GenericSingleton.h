// GenericSingleton<T>: the base of a component of which one is wanted for the whole run (T is the
// deriving class). The first one created registers itself and is kept across scene loads; every
// later one destroys its own object at once, so copies placed in later scenes remove themselves.
#pragma once

#include "helper/SingletonSlot.h"
#include "platform/scene/Component.h"
#include "platform/scene/Lifetime.h"
#include "platform/scene/Transform.h"

namespace Bramble::Helper {

template <class T>
class GenericSingleton : public Engine::Component {
public:
    // The registered component, found in the loaded scenes or made on a new object when there is
    // none; never nullptr (a made one has only its defaults).
    static T* Instance() { return instance.FindOrCreate(); }
    // The registered component or one found in the loaded scenes, never a new one: what teardown
    // code asks for, so that nothing is made while a scene or the world shuts down.
    static T* InstanceIfExists() { return instance.Find(); }

    // The creation hook. A subclass that extends it calls RegisterInstance() first and does no
    // set-up of its own when that returns false.
    void Awake() override { RegisterInstance(); }

protected:
    GenericSingleton() = default;

    // Registers this component and keeps its object across scene loads, or, when another live one is
    // registered, destroys this component's object. True when this is the registered one; false
    // tells the subclass that it lost and its object is going.
    bool RegisterInstance() {
        T* self = static_cast<T*>(this);
        if (T* registered = instance.Get(); registered && registered != self) {
            Engine::Destroy(GetGameObject());
            return false;
        }
        instance.Set(self);
        // Only whole trees outlive a scene: under a parent, the singleton would keep its parent's
        // tree (a whole canvas, say) alive with it. It goes alone, where it stands.
        if (GetTransform()->Parent()) GetTransform()->SetParent(nullptr, true);
        Engine::DontDestroyOnLoad(GetGameObject());
        return true;
    }

private:
    static inline SingletonSlot<T> instance;
};

}  // namespace Bramble::Helper
