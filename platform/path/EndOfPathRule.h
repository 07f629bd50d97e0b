#pragma once
// EndOfPathRule: what a distance past either end of a path means. Loop wraps it round (a closed
// necklace, a patrol), Clamp holds it at the nearer end (a bead that arrives and stays).

#include <span>

namespace Engine {

enum class EndOfPathRule { Loop, Clamp };

struct EnumName;
std::span<const EnumName> EnumNamesOf(EndOfPathRule);

}  // namespace Engine
