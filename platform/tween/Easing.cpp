/*
 * Translates eases to and from their scene-file names through one table, using the enumerator's
 * value as the index both ways.
 */
#include "platform/tween/Easing.h"

namespace Engine {

namespace {

// Must keep the order of Ease's enumerators: swapping two entries here would silently swap those
// eases in scene files.
constexpr std::string_view kNames[kEaseCount] = {
    "Linear",    "InSine",     "OutSine",     "InOutSine", "InQuad",    "OutQuad",    "InOutQuad",
    "InCubic",   "OutCubic",   "InOutCubic",  "InQuart",   "OutQuart",  "InOutQuart", "InQuint",
    "OutQuint",  "InOutQuint", "InExpo",      "OutExpo",   "InOutExpo", "InCirc",     "OutCirc",
    "InOutCirc", "InBack",     "OutBack",     "InOutBack", "InElastic", "OutElastic", "InOutElastic",
    "InBounce",  "OutBounce",  "InOutBounce",
};

}  // namespace

std::string_view Easing::Name(Ease ease) {
    int i = int(ease);
    return i >= 0 && i < kEaseCount ? kNames[i] : std::string_view{};
}

std::optional<Ease> Easing::FromName(std::string_view name) {
    // The match is exact and case-sensitive: "OutQuad" is found at index 5, "outquad" gives
    // nothing.
    for (int i = 0; i < kEaseCount; ++i)
        if (kNames[i] == name) return Ease(i);
    return std::nullopt;
}

}  // namespace Engine
