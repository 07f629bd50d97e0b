#include "helper/world/LinearLoopSpawner.h"

#include "platform/data/Instantiate.h"
#include "platform/data/Reflector.h"
#include "platform/scene/Lifetime.h"
#include "platform/scene/Transform.h"

namespace Bramble::Helper::World {

void LinearLoopSpawner::Fields(Engine::Reflector& r) {
    r.Field("_spawnObject", _spawnObject);
    r.Field("_parent", _parent);
    r.Field("_interval", _interval);
    r.Field("_count", _count);
}

void LinearLoopSpawner::Awake() {
    Spawn();
}

void LinearLoopSpawner::Spawn() {
    const Engine::GameObject* original = _spawnObject.Get();
    if (!original) return;
    Engine::Transform* parent = _parent.Get();
    // The template's world position seen from the parent: copies are placed in the parent's space,
    // so the row starts at the template wherever the parent stands and steps along its axes.
    const Engine::Vector3 world = original->GetTransform()->Position();
    const Engine::Vector3 start = parent ? parent->InverseTransformPoint(world) : world;
    for (int i = 1; i <= _count; ++i) {
        Engine::GameObject* copy = Engine::Instantiate(original, parent);
        if (!copy) return;
        copy->GetTransform()->SetLocalPosition(start + _interval * float(i));
    }
}

}  // namespace Bramble::Helper::World
