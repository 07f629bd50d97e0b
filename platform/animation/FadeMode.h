#pragma once
// FadeMode: how a cross-fade's duration is read. FixedSpeed: a full fade from weight 0 to 1 takes
// the duration, so a state that already carries weight gets there sooner (and one fading out falls
// at the same rate). FixedDuration: every fade takes the duration, whatever the weights are.

namespace Engine {

enum class FadeMode { FixedSpeed, FixedDuration };

}  // namespace Engine
