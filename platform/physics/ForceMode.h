#pragma once
// How Rigidbody::AddForce and its relatives read their vector.

#include <span>

namespace Engine {

enum class ForceMode {
    Force,           // newtons, applied over the next fixed step: depends on the mass
    Acceleration,    // metres per second squared over the next fixed step: ignores the mass
    Impulse,         // newton-seconds, applied at once at the next fixed step: depends on the mass
    VelocityChange,  // metres per second, applied at once at the next fixed step: ignores the mass
};

// Scene files name force modes by their enumerator ("Impulse"); see Reflector.h.
struct EnumName;
std::span<const EnumName> EnumNamesOf(ForceMode);

}  // namespace Engine
