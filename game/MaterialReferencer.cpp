/*
 * Hands out the listed materials in a circle: with three, the indices run 0, 1, 2, 0.
 */
#include "game/MaterialReferencer.h"

#include "platform/data/Reflector.h"
#include "platform/render/Material.h"

void MaterialReferencer::Fields(Engine::Reflector& r) {
    r.Field("_beadMaterials", _beadMaterials);
}

Engine::Material* MaterialReferencer::GetNextBeadMaterial() {
    if (_beadMaterials.empty()) return nullptr;
    int n = int(_beadMaterials.size());
    // An index outside the list starts over, so the access below stays in range.
    if (_beadMaterialIndex < 0 || _beadMaterialIndex >= n) _beadMaterialIndex = 0;
    Engine::Material* m = _beadMaterials[size_t(_beadMaterialIndex)].Get();
    _beadMaterialIndex = (_beadMaterialIndex + 1) % n;
    return m;
}
