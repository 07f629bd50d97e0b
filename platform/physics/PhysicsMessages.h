#pragma once
// Sending the physics callbacks (trigger, collision, pointer) to the components of an object.
//
// Every component that overrides the hook gets it, enabled or not, so that a disabled behaviour can
// switch itself on in answer to a contact. Objects that are inactive or being destroyed, and
// components being destroyed, get nothing. The list of receivers is taken first and each is checked
// again before its call, because a callback may destroy or deactivate anything.

#include <vector>

#include "platform/core/Ref.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/HookGuard.h"

namespace Engine::PhysicsMessages {

template <class F>
void Send(GameObject* object, uint32_t hook, const char* hookName, F&& call) {
    if (!object || !object->ActiveInHierarchy() || object->IsDestroyPending()) return;
    std::vector<Ref<Component>> receivers;
    for (Component* c : object->GetComponents<Component>())
        if (c->HasHook(hook)) receivers.emplace_back(c);
    Ref<GameObject> self(object);
    for (const Ref<Component>& r : receivers) {
        Component* c = r.Get();
        GameObject* o = self.Get();
        if (!c || !o || !o->ActiveInHierarchy() || o->IsDestroyPending()) continue;
        // A callback that throws is reported and skipped: one faulty component must not stop the
        // others from hearing about the contact.
        HookGuard::Call(c, hookName, [&] { call(c); });
    }
}

}  // namespace Engine::PhysicsMessages
