/*
 * Loops an endless scale tween from Start and reacts to each finger press with a position punch,
 * subscribing in Start and unsubscribing in OnDestroy.
 */
#include "apps/sandbox/SandboxPulser.h"

#include "platform/input/Fingers.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"

namespace Engine {

void SandboxPulser::Start() {
    Tweens::Scale(GetTransform(), pulseScale, pulseSeconds)
        .SetEase(Ease::InOutSine)
        .SetLoops(-1, LoopType::Yoyo);
    Fingers::OnFingerDown().Add(this, &SandboxPulser::HandleFingerDown);
    listening_ = true;
}

void SandboxPulser::OnDestroy() {
    // The flag skips the removal when Start never ran and nothing was added.
    if (listening_) Fingers::OnFingerDown().Remove(this, &SandboxPulser::HandleFingerDown);
    listening_ = false;
}

void SandboxPulser::HandleFingerDown(const Finger&) {
    // The pulse goes on underneath; the punch only knocks the position.
    Tweens::PunchPosition(GetTransform(), {0, 0.5f, 0}, 0.3f);
}

}  // namespace Engine
