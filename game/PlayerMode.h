// PlayerMode: the runner's control mode. In the vertical mode a vertical drag tilts the stick; in the
// horizontal mode a horizontal drag moves the runner sideways.
#pragma once

#include <span>

#include "platform/data/Reflector.h"

enum class PlayerMode : int {
    HorizontalSwerve = 0,
    VerticalSwerve = 1,
};

// Scene files name the modes.
inline std::span<const Engine::EnumName> EnumNamesOf(PlayerMode) {
    static constexpr Engine::EnumName names[] = {{"HorizontalSwerve", 0}, {"VerticalSwerve", 1}};
    return names;
}
