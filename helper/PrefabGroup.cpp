/*
 * Picks templates out of a group, at random or by index, and answers nullptr where there is
 * nothing to pick.
 */
#include "helper/PrefabGroup.h"

#include "platform/core/Random.h"
#include "platform/data/Reflector.h"

namespace Bramble::Helper {

void PrefabGroup::Fields(Engine::Reflector& r) {
    r.Field("prefabGroupName", prefabGroupName);
    r.Field("prefabs", prefabs);
}

Engine::GameObject* PrefabGroup::GetRandomPrefab() const {
    if (prefabs.empty()) return nullptr;
    // The upper bound is exclusive: three members give 0, 1 or 2. An empty group has already
    // returned.
    return prefabs[size_t(Engine::Random::Range(0, int(prefabs.size())))].Get();
}

Engine::GameObject* PrefabGroup::GetPrefabByIndex(int index) const {
    if (index < 0 || size_t(index) >= prefabs.size()) return nullptr;
    return prefabs[size_t(index)].Get();
}

}  // namespace Bramble::Helper
