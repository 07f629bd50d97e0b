/*
 * Ties each drawing enum to the words that stand for its values in scene files. The unnamed
 * parameter serves only to pick the overload by enum type; its value is never read.
 */
#pragma once
// Names of the drawing enums in scene files (the words files use instead of numbers).

#include <span>

#include "platform/data/Reflector.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"

namespace Engine {

inline std::span<const EnumName> EnumNamesOf(CameraClearFlags) {
    // Static storage keeps the array alive after the return, since the span only points at it. The
    // numbers must stay equal to the enum's values.
    static constexpr EnumName n[] = {{"SolidColor", 0}, {"Depth", 1}, {"Nothing", 2}};
    return n;
}
inline std::span<const EnumName> EnumNamesOf(ShaderKind) {
    static constexpr EnumName n[] = {{"Lit", 0}, {"Unlit", 1}};
    return n;
}
inline std::span<const EnumName> EnumNamesOf(BlendMode) {
    static constexpr EnumName n[] = {{"Auto", 0}, {"Opaque", 1}, {"Transparent", 2}};
    return n;
}
inline std::span<const EnumName> EnumNamesOf(ParticleShape) {
    static constexpr EnumName n[] = {{"Point", 0}, {"Sphere", 1}, {"Hemisphere", 2},
                                     {"Cone", 3},  {"Box", 4},    {"Circle", 5}};
    return n;
}
inline std::span<const EnumName> EnumNamesOf(ParticleSpace) {
    static constexpr EnumName n[] = {{"Local", 0}, {"World", 1}};
    return n;
}

}  // namespace Engine
