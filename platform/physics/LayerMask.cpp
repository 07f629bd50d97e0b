/*
 * Passes layer lookups on to the shared LayerNames table and folds lists of names into bit masks.
 */
#include "platform/physics/LayerMask.h"

#include "platform/data/LayerNames.h"

namespace Engine {

int LayerMask::NameToLayer(std::string_view name) {
    return LayerNames::NameToLayer(name);
}

std::string LayerMask::LayerToName(int layer) {
    return LayerNames::LayerToName(layer);
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    return int(LayerNames::GetMask(names));
}

int LayerMask::GetMask(const std::vector<std::string>& names) {
    unsigned mask = 0;
    // An unknown name gives -1, which cannot be shifted by; layers 0 and 3 give 1 | 8 = 9.
    for (const std::string& n : names)
        if (int layer = LayerNames::NameToLayer(n); layer >= 0) mask |= 1u << unsigned(layer);
    return int(mask);
}

}  // namespace Engine
