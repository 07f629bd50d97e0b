// PrefabReferencer: the scene's level templates in named groups (set in the editor), looked up by
// group name (exact) and picked at random or by index. One per scene (PrefabReferencer::Instance()).
#pragma once

#include <string>
#include <vector>

#include "helper/LocalSingleton.h"
#include "helper/PrefabGroup.h"

namespace Bramble::Helper {

class PrefabReferencer : public LocalSingleton<PrefabReferencer> {
public:
    // "_prefabGroups".
    void Fields(Engine::Reflector& r) override;

    // A random member of the first group of that name; nullptr, silently, when there is none.
    Engine::GameObject* GetRandomPrefab(const std::string& groupName) const;
    // The member at index of the first group of that name; nullptr for an index out of range, and
    // for an unknown group with the warning "no group found".
    Engine::GameObject* GetPrefabByIndex(const std::string& groupName, int index) const;

    const std::vector<PrefabGroup>& Groups() const { return _prefabGroups; }

private:
    const PrefabGroup* Find(const std::string& groupName) const;

    std::vector<PrefabGroup> _prefabGroups;
};

}  // namespace Bramble::Helper
