#include "game/StickGuard.h"

#include "platform/data/Reflector.h"

using namespace Engine;

void StickGuard::Fields(Reflector& r) {
    r.Field("_stick", _stick);
}

void StickGuard::Start() {
    if (Transform* stick = _stick.Get()) holder_ = stick->Parent();
}

void StickGuard::LateUpdate() {
    if (dropped_) return;
    Transform* stick = _stick.Get();
    if (!stick || stick->Parent() == holder_.Get()) return;
    // Let go of: from now on its length no longer changes, so the guard can ride on it.
    dropped_ = true;
    GetTransform()->SetParent(stick, true);
}
