#pragma once
// LayerNames: the engine's table of layer names, index <-> name, used by scene files (layers are
// written by name) and by layer-based queries. Layers are 0..31; "Default" (0), "Ignore Raycast" (1)
// and "UI" (2) are the engine's own, the game names the others with SetName.

#include <initializer_list>
#include <string>
#include <string_view>

namespace Engine {

class LayerNames {
public:
    static constexpr int kCount = 32;
    static constexpr int kDefault = 0;
    static constexpr int kIgnoreRaycast = 1;
    static constexpr int kUI = 2;

    // The layer with that name, or -1.
    static int NameToLayer(std::string_view name);
    // The name of a layer, or "" for an unnamed or out-of-range one.
    static const std::string& LayerToName(int layer);
    // Names a layer (refused and logged for the engine's own layers, out-of-range indices, an empty
    // name or one already used by another layer). Returns whether the name was set.
    static bool SetName(int layer, std::string name);
    // Bit mask of the named layers (unknown names are skipped).
    static unsigned GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace Engine
