// StickGuard: the grip and bell guard of the runner's stick. It rides on the hand's pivot, apart from
// the stick's model, whose length grows at every pick-up (a guard under it would stretch too); when
// a failure drops the stick, the guard goes with it instead of staying in the air where the hand was.
#pragma once

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

class StickGuard : public Engine::Component {
public:
    void Fields(Engine::Reflector& r) override;

    void Start() override;
    void LateUpdate() override;

private:
    // The stick's model (the object a failure drops).
    Engine::Ref<Engine::Transform> _stick;
    Engine::Ref<Engine::Transform> holder_;  // the stick's parent while it is held
    bool dropped_ = false;
};
