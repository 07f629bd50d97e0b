/*
 * Overwrites the whole rotation with _targetRotation on each Update, so a turn made elsewhere
 * lasts only until the next one.
 */
#include "helper/world/RotationFreezer.h"

#include "platform/data/Reflector.h"
#include "platform/scene/Transform.h"

void RotationFreezer::Fields(Engine::Reflector& r) {
    r.Field("_targetRotation", _targetRotation);
    r.Field("_worldSpace", _worldSpace);
}

void RotationFreezer::Update() {
    if (_worldSpace)
        GetTransform()->SetEulerAngles(_targetRotation);
    else
        GetTransform()->SetLocalEulerAngles(_targetRotation);
}
