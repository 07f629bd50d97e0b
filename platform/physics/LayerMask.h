#pragma once
// LayerMask: a set of the 32 object layers as bits (bit n = layer n), and the layer-name lookups
// that components use to build one ("MousePlane" -> its layer -> its bit). The names themselves
// live in the engine's one table, LayerNames, which scene files use too.

#include <concepts>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct LayerMask {
    int value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int bits) : value(bits) {}
    constexpr operator int() const { return value; }

    // The layer of a name, or -1 when no layer has it (exact, case-sensitive).
    static int NameToLayer(std::string_view name);
    // The name of a layer, or "" when it has none or is out of 0..31.
    static std::string LayerToName(int layer);
    // The mask of every named layer; names that no layer has are left out.
    static int GetMask(std::initializer_list<std::string_view> names);
    static int GetMask(const std::vector<std::string>& names);
    template <class... Names>
    requires(std::convertible_to<const Names&, std::string_view>&&...) static int GetMask(
        const Names&... names) {
        return GetMask({std::string_view(names)...});
    }
};

}  // namespace Engine
