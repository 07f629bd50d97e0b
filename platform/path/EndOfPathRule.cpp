/*
 * Maps each end rule's name to its enumerator's number for reflection, from static storage that
 * outlives the returned span.
 */
#include "platform/path/EndOfPathRule.h"

#include "platform/data/Reflector.h"

namespace Engine {

std::span<const EnumName> EnumNamesOf(EndOfPathRule) {
    static constexpr EnumName names[] = {{"Loop", 0}, {"Clamp", 1}};
    return names;
}

}  // namespace Engine
