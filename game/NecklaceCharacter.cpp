/*
 * Start launches Freeze, which stops the animator after a short wait, and PlayWin sets it going
 * again.
 */
#include "game/NecklaceCharacter.h"

#include "animation/SimpleClipAnimator.h"
#include "platform/data/Reflector.h"
#include "platform/scene/Transform.h"

using namespace Engine;

void NecklaceCharacter::Fields(Reflector& r) {
    r.Field("_animator", _animator);
    r.Field("_neckTransform", _neckTransform);
}

void NecklaceCharacter::Start() {
    StartRoutine(Freeze());
}

Routine NecklaceCharacter::Freeze() {
    co_await WaitForSeconds(0.1);
    if (auto* a = _animator.Get()) a->SetSpeed(0);
}

void NecklaceCharacter::PlayWin() {
    if (auto* a = _animator.Get()) {
        a->PlayAnimation("Excited");
        // Freeze left the speed at 0, at which the new clip would stand still.
        a->SetSpeed(1);
    }
}
