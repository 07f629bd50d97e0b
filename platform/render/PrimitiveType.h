#pragma once
// The procedural shapes the engine can make without a model file.

#include <optional>
#include <string_view>

namespace Engine {

enum class PrimitiveType { Box, Sphere, Cylinder, Capsule, Torus, Plane, Quad };

// "Box", "Sphere", ... (the names scene files use); "Cube" is accepted for Box.
std::optional<PrimitiveType> ParsePrimitiveType(std::string_view name);
std::string_view PrimitiveTypeName(PrimitiveType type);

}  // namespace Engine
