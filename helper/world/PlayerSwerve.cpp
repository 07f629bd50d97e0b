/*
 * Passes finger movement, scaled by _speedMultiplier, on to OnSwerve while mouse button 0 is held.
 * It listens from Start until it is destroyed.
 */
#include "helper/world/PlayerSwerve.h"

#include "platform/data/Reflector.h"
#include "platform/input/Finger.h"
#include "platform/input/Fingers.h"
#include "platform/input/Input.h"

namespace Bramble::Helper::Runner {

void PlayerSwerve::Fields(Engine::Reflector& r) {
    r.Field("_speedMultiplier", _speedMultiplier);
}

void PlayerSwerve::Start() {
    Engine::Fingers::OnFingerUpdate().Add(this, &PlayerSwerve::HandleFingerUpdate);
    _listening = true;
}

void PlayerSwerve::OnDestroy() {
    // The finger event is shared and can outlive this component, so the handler must be taken off;
    // _listening skips this if Start never ran.
    if (_listening) Engine::Fingers::OnFingerUpdate().Remove(this, &PlayerSwerve::HandleFingerUpdate);
    _listening = false;
}

void PlayerSwerve::HandleFingerUpdate(const Engine::Finger& finger) {
    if (!Engine::Input::GetMouseButton(0)) return;
    OnSwerve.Invoke(finger.ScaledDelta() * _speedMultiplier);
}

}  // namespace Bramble::Helper::Runner
