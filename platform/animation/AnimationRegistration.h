#pragma once
// The clip playback module's registration for scene files: the AnimationPlayer component and the
// AnimationClip asset loader ("clips/Idle" -> assets/clips/Idle.json, see AnimationClip.h). Calling it
// again is harmless.

namespace Engine {

void RegisterAnimationComponents();

}  // namespace Engine
