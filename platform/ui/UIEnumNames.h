/*
 * Gives each UI enum a table that pairs its values with the words used for them. The overloads are
 * told apart by parameter type alone: the argument's value is ignored. Every table is a static
 * array, so the returned span stays valid after the call. The numbers are written by hand and have
 * to match the enumerators, so reordering or extending an enum means changing its table too.
 */
#pragma once
// Names of the UI enums in scene files (the words files use instead of numbers).

#include <span>

#include "platform/data/Reflector.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextAnchor.h"

namespace Engine {

inline std::span<const EnumName> EnumNamesOf(ImageType) {
    static constexpr EnumName n[] = {{"Simple", 0}, {"Sliced", 1}, {"Tiled", 2}, {"Filled", 3}};
    return n;
}
inline std::span<const EnumName> EnumNamesOf(FillMethod) {
    static constexpr EnumName n[] = {
        {"Horizontal", 0}, {"Vertical", 1}, {"Radial90", 2}, {"Radial180", 3}, {"Radial360", 4}};
    return n;
}
// TextLayout::Emit splits these values into column (value % 3) and row (value / 3), so their order
// matters beyond the names.
inline std::span<const EnumName> EnumNamesOf(TextAnchor) {
    static constexpr EnumName n[] = {{"UpperLeft", 0},  {"UpperCenter", 1},  {"UpperRight", 2},
                                     {"MiddleLeft", 3}, {"MiddleCenter", 4}, {"MiddleRight", 5},
                                     {"LowerLeft", 6},  {"LowerCenter", 7},  {"LowerRight", 8}};
    return n;
}
inline std::span<const EnumName> EnumNamesOf(HorizontalWrapMode) {
    static constexpr EnumName n[] = {{"Wrap", 0}, {"Overflow", 1}};
    return n;
}
inline std::span<const EnumName> EnumNamesOf(VerticalWrapMode) {
    static constexpr EnumName n[] = {{"Truncate", 0}, {"Overflow", 1}};
    return n;
}
inline std::span<const EnumName> EnumNamesOf(CanvasRenderMode) {
    static constexpr EnumName n[] = {{"ScreenSpaceOverlay", 0}, {"WorldSpace", 1}};
    return n;
}
inline std::span<const EnumName> EnumNamesOf(CanvasScaleMode) {
    static constexpr EnumName n[] = {{"ConstantPixelSize", 0}, {"ScaleWithScreenSize", 1}};
    return n;
}

}  // namespace Engine
