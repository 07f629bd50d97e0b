// The names that scene files use for the engine's own enums, declared next to each enum so that
// every field of such a type reads and writes by name, whichever headers a component includes.

#include <string>
#include <vector>

#include "platform/data/Reflector.h"
#include "platform/input/KeyCode.h"
#include "platform/physics/ForceMode.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Transform.h"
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

std::span<const EnumName> EnumNamesOf(Space) {
    static constexpr EnumName names[] = {{"World", int(Space::World)}, {"Self", int(Space::Self)}};
    return names;
}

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

std::span<const EnumName> EnumNamesOf(KeyCode) {
    // KeyCodeName gives views that may not end in a zero: keep copies that do.
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> t{"None"};
        for (KeyCode k : AllKeyCodes())
            t.emplace_back(KeyCodeName(k));
        return t;
    }();
    static const std::vector<EnumName> names = [] {
        std::vector<EnumName> n{{texts[0].c_str(), int(KeyCode::None)}};
        size_t i = 1;
        for (KeyCode k : AllKeyCodes())
            n.push_back({texts[i++].c_str(), int(k)});
        return n;
    }();
    return names;
}

}  // namespace Engine
