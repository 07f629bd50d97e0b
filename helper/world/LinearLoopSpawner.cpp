#include "helper/world/LinearLoopSpawner.h"

#include "platform/core/Log.h"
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
    // Copying a tree copies what is inside it: a spawner in its own template would wake in every
    // copy and lay copies of the copy without end, and a row laid inside the template would be
    // copied again with each new copy.
    const Engine::Transform* tree = original->GetTransform();
    if (GetTransform()->IsChildOf(tree)) {
        Engine::Log::Warning("LinearLoopSpawner on \"" + Name() + "\": the template \"" + original->Name() +
                             "\" holds the spawner itself; put the spawner on another object");
        return;
    }
    if (parent && parent->IsChildOf(tree)) {
        Engine::Log::Warning("LinearLoopSpawner on \"" + Name() + "\": the parent \"" + parent->Name() +
                             "\" is inside the template \"" + original->Name() + "\"; lay the row elsewhere");
        return;
    }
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
