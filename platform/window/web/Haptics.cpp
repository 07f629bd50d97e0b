#include "platform/window/Haptics.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>

namespace Engine {

namespace {

long gRequests = 0;

}  // namespace

void Haptics::Pulse(float strength, int milliseconds) {
    ++gRequests;
    // The page's vibration has no strength: a weak pulse is a shorter one.
    strength = std::clamp(strength, 0.0f, 1.0f);
    const int length = std::max(1, int(float(std::max(1, milliseconds)) * strength));
    if (HasDevice()) emscripten_vibrate(length);
}

long Haptics::RequestCount() {
    return gRequests;
}

bool Haptics::HasDevice() {
    // Loose comparisons only: clang-format and the macro both take === for == and =.
    return EM_ASM_INT(
               { return typeof navigator != 'undefined' && typeof navigator.vibrate == 'function'; }) != 0;
}

}  // namespace Engine
