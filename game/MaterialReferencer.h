// MaterialReferencer: the scene's dispenser of bead materials, one after another in turn.
#pragma once

#include <vector>

#include "helper/LocalSingleton.h"
#include "platform/core/Ref.h"

namespace Engine {
class Material;
}

class MaterialReferencer : public Bramble::Helper::LocalSingleton<MaterialReferencer> {
public:
    void Fields(Engine::Reflector& r) override;

    // The next material of the list, round and round; nullptr when the list is empty.
    Engine::Material* GetNextBeadMaterial();

private:
    std::vector<Engine::Ref<Engine::Material>> _beadMaterials;
    int _beadMaterialIndex = 0;
};
