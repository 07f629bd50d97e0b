/*
 * Keeps the layer names in one static table built on first use, where an empty string marks an
 * unnamed layer. Lookups scan it for an exact match, and SetName is the one function that changes
 * it afterwards. Because SetName refuses a name held by another layer, a name leads to at most one
 * index.
 */
#include "platform/data/LayerNames.h"

#include <array>

#include "platform/core/Log.h"

namespace Engine {

namespace {

std::array<std::string, LayerNames::kCount>& Table() {
    static std::array<std::string, LayerNames::kCount> names = [] {
        std::array<std::string, LayerNames::kCount> n;
        n[LayerNames::kDefault] = "Default";
        n[LayerNames::kIgnoreRaycast] = "Ignore Raycast";
        n[LayerNames::kUI] = "UI";
        return n;
    }();
    return names;
}

bool EngineLayer(int layer) {
    return layer == LayerNames::kDefault || layer == LayerNames::kIgnoreRaycast || layer == LayerNames::kUI;
}

}  // namespace

int LayerNames::NameToLayer(std::string_view name) {
    // Unnamed slots hold empty strings, so without this check an empty name would match the first
    // of them, such as layer 3.
    if (name.empty()) return -1;
    const auto& t = Table();
    for (int i = 0; i < kCount; ++i)
        if (t[size_t(i)] == name) return i;
    return -1;
}

const std::string& LayerNames::LayerToName(int layer) {
    static const std::string none;
    if (layer < 0 || layer >= kCount) return none;
    return Table()[size_t(layer)];
}

bool LayerNames::SetName(int layer, std::string name) {
    if (layer < 0 || layer >= kCount) {
        Log::Error("LayerNames::SetName: layer " + std::to_string(layer) + " is outside 0..31");
        return false;
    }
    if (EngineLayer(layer)) {
        if (Table()[size_t(layer)] == name) return true;
        Log::Error("LayerNames::SetName: layer " + std::to_string(layer) + " is the engine's \"" +
                   Table()[size_t(layer)] + "\" and keeps its name");
        return false;
    }
    if (name.empty()) {
        Log::Error("LayerNames::SetName: a layer name cannot be empty");
        return false;
    }
    int other = NameToLayer(name);
    // Giving a layer the name it already has passes, since NameToLayer then returns the layer
    // itself.
    if (other >= 0 && other != layer) {
        Log::Error("LayerNames::SetName: \"" + name + "\" already names layer " + std::to_string(other));
        return false;
    }
    Table()[size_t(layer)] = std::move(name);
    return true;
}

unsigned LayerNames::GetMask(std::initializer_list<std::string_view> names) {
    unsigned mask = 0;
    // Layer i becomes bit i: {"Default", "UI"} gives 1 | 4 = 5. The shift is unsigned so that
    // layer 31 can use the top bit.
    for (std::string_view n : names)
        if (int l = NameToLayer(n); l >= 0) mask |= 1u << unsigned(l);
    return mask;
}

}  // namespace Engine
