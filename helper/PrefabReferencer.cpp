/*
 * Answers template requests in two steps: find the group by its name, then let that group pick the
 * member.
 */
#include "helper/PrefabReferencer.h"

#include "platform/core/Log.h"
#include "platform/data/Reflector.h"

namespace Bramble::Helper {

void PrefabReferencer::Fields(Engine::Reflector& r) {
    r.Field("_prefabGroups", _prefabGroups);
}

// The result points into _prefabGroups, so it holds only until that list changes; both callers use
// it at once.
const PrefabGroup* PrefabReferencer::Find(const std::string& groupName) const {
    for (const PrefabGroup& group : _prefabGroups)
        if (group.prefabGroupName == groupName) return &group;
    return nullptr;
}

Engine::GameObject* PrefabReferencer::GetRandomPrefab(const std::string& groupName) const {
    const PrefabGroup* group = Find(groupName);
    return group ? group->GetRandomPrefab() : nullptr;
}

Engine::GameObject* PrefabReferencer::GetPrefabByIndex(const std::string& groupName, int index) const {
    if (const PrefabGroup* group = Find(groupName)) return group->GetPrefabByIndex(index);
    // Only an unknown group gets here; a bad index in a known group has returned nullptr above
    // without a warning.
    Engine::Log::Warning("no group found");
    return nullptr;
}

}  // namespace Bramble::Helper
