// PrefabGroup: a named list of level templates, filled in the editor (a record of PrefabReferencer).
#pragma once

#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/scene/GameObject.h"

namespace Bramble::Helper {

class PrefabGroup {
public:
    // "prefabGroupName", "prefabs".
    void Fields(Engine::Reflector& r);

    // A member drawn uniformly; nullptr for a group without members.
    Engine::GameObject* GetRandomPrefab() const;
    // The member at index, or nullptr when index is outside [0, count).
    Engine::GameObject* GetPrefabByIndex(int index) const;

    std::string prefabGroupName;
    std::vector<Engine::Ref<Engine::GameObject>> prefabs;
};

}  // namespace Bramble::Helper
