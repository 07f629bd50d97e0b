#pragma once
// LinearLoopSpawner: when created, lays copies of a template in a row under a parent (coins along a
// road, fence posts). The row starts one interval away from the template and steps by the interval
// in the parent's space (its axes and scale), so moving or turning the parent carries the row along.

#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace Bramble::Helper::World {

class LinearLoopSpawner : public Engine::Component {
public:
    // "_spawnObject", "_parent", "_interval" (in the parent's space), "_count".
    void Fields(Engine::Reflector& r) override;

    void Setup(Engine::GameObject* spawnObject, Engine::Transform* parent, Engine::Vector3 interval,
               int count) {
        _spawnObject = spawnObject;
        _parent = parent;
        _interval = interval;
        _count = count;
    }
    // Lays the row now (the creation hook does this once). A template that holds the spawner or the
    // row's parent is refused with a warning: copying it would never end.
    void Spawn();

    void Awake() override;

private:
    Engine::Ref<Engine::GameObject> _spawnObject;
    Engine::Ref<Engine::Transform> _parent;
    Engine::Vector3 _interval;
    int _count = 30;
};

}  // namespace Bramble::Helper::World
