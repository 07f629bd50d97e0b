// The names that scene files use for the scene objects' enums, declared next to each enum so that every field
// of such a type reads and writes by name, whichever headers a component includes.

#include "platform/data/Reflector.h"
#include "platform/scene/Transform.h"

namespace Engine {

std::span<const EnumName> EnumNamesOf(Space) {
    static constexpr EnumName names[] = {{"World", int(Space::World)}, {"Self", int(Space::Self)}};
    return names;
}

}  // namespace Engine
