#pragma once
// WorldAccess: the narrow door through which the engine's scene objects drive the world's
// lifecycle: a component attached, an object switched on or off, a component enabled or disabled, a
// destruction scheduled or done now. Internal to platform/: game and kit code use GameObject,
// Component, Destroy and the loaders, which keep the order of the hooks (tests/layer_check.py
// refuses this header outside platform/).

#include "platform/engine/World.h"

namespace Engine {

class WorldAccess {
public:
    static void OnComponentAttached(World& w, Component* c) { w.OnComponentAttached(c); }
    static void ActivateComponent(World& w, Component* c) { w.ActivateComponent(c); }
    static void DeactivateComponent(World& w, Component* c) { w.DeactivateComponent(c); }
    static void EnableComponent(World& w, Component* c) { w.EnableComponent(c); }
    static void DisableComponent(World& w, Component* c) { w.DisableComponent(c); }
    static void ScheduleDestroy(World& w, Object* object, float delay) { w.ScheduleDestroy(object, delay); }
    static void DestroyNow(World& w, Object* object) { w.DestroyNow(object); }
};

}  // namespace Engine
