// The names that scene files use for the tween enums, declared next to each enum so that every field
// of such a type reads and writes by name, whichever headers a component includes.

#include <vector>

#include "platform/data/Reflector.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Easing.h"
#include "platform/tween/LoopType.h"

namespace Engine {

std::span<const EnumName> EnumNamesOf(Ease) {
    // Easing's names are views of literals, so their data stays valid and ends in a zero.
    static const std::vector<EnumName> names = [] {
        std::vector<EnumName> n;
        for (int i = 0; i < kEaseCount; ++i)
            n.push_back({Easing::Name(Ease(i)).data(), i});
        return n;
    }();
    return names;
}

std::span<const EnumName> EnumNamesOf(LoopType) {
    static constexpr EnumName names[] = {{"Restart", 0}, {"Yoyo", 1}, {"Incremental", 2}};
    return names;
}

}  // namespace Engine
