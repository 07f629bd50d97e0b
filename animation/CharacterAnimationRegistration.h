#pragma once
// The character animation layer's registration for scene files: "AnimatorBase" (abstract: for
// references), "SimpleClipAnimator" with the methods a wired event may call ("PlayAnimation" with a
// clip name, "SetSpeed", "SetFadeDuration", "ResetFadeDuration", "SetMixerParameter"),
// "FBIKAnimator", the faces ("BSFaceAnimator", "BlendShapeAnimator", "BlinkEyeAnimationBlendShape"),
// the characters page's "ClipCycler" and "StickHoldDemo", and the engine's clip playback, IK and path types
// it stands on. Calling it again is harmless.

namespace Bramble::Helper {

void RegisterCharacterAnimationComponents();

}  // namespace Bramble::Helper
