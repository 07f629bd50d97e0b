// The names that scene files use for the physics enums, declared next to each enum so that every field
// of such a type reads and writes by name, whichever headers a component includes.

#include "platform/data/Reflector.h"
#include "platform/physics/ForceMode.h"
#include "platform/physics/Rigidbody.h"

namespace Engine {

std::span<const EnumName> EnumNamesOf(ForceMode) {
    static constexpr EnumName names[] = {{"Force", int(ForceMode::Force)},
                                         {"Acceleration", int(ForceMode::Acceleration)},
                                         {"Impulse", int(ForceMode::Impulse)},
                                         {"VelocityChange", int(ForceMode::VelocityChange)}};
    return names;
}

std::span<const EnumName> EnumNamesOf(RigidbodyConstraints) {
    using C = RigidbodyConstraints;
    static constexpr EnumName names[] = {
        {"None", int(C::None)},
        {"FreezePositionX", int(C::FreezePositionX)},
        {"FreezePositionY", int(C::FreezePositionY)},
        {"FreezePositionZ", int(C::FreezePositionZ)},
        {"FreezeRotationX", int(C::FreezeRotationX)},
        {"FreezeRotationY", int(C::FreezeRotationY)},
        {"FreezeRotationZ", int(C::FreezeRotationZ)},
        {"FreezePosition", int(C::FreezePosition)},
        {"FreezeRotation", int(C::FreezeRotation)},
        {"FreezeAll", int(C::FreezeAll)},
    };
    return names;
}

std::span<const EnumName> EnumNamesOf(RigidbodyInterpolation) {
    static constexpr EnumName names[] = {{"None", int(RigidbodyInterpolation::None)},
                                         {"Interpolate", int(RigidbodyInterpolation::Interpolate)}};
    return names;
}

}  // namespace Engine
