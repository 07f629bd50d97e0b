#pragma once
// TPSCharacter: a third-person character that walks over the ground in the direction the joystick
// points (up on the stick is +Z), turns its model to face that way and plays "Run" while it moves
// and "Idle" while it stands. Without its joystick or its animator it does nothing.

#include "animation/AnimatorBase.h"
#include "helper/world/CharacterBase.h"
#include "platform/core/Ref.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Joystick.h"

namespace Bramble::Helper::TPS {

class TPSCharacter : public CharacterBase {
public:
    // "_joystick", "_moveSpeed", "_animator".
    void Fields(Engine::Reflector& r) override;

    void Setup(Engine::Joystick* joystick, AnimatorBase* animator, float moveSpeed = 1.0f) {
        _joystick = joystick;
        _animator = animator;
        _moveSpeed = moveSpeed;
    }
    bool IsIdle() const { return _idle; }

    // Takes a ground velocity: x along world X, y along world Z (z is not used). The body moves at
    // it with no vertical speed; the clip follows whether it is fast enough to count as moving.
    void ProcessVelocity(Engine::Vector3 velocity) override;

    void Start() override;
    // Hands the joystick's deflection times the move speed to ProcessVelocity.
    void Update() override;

private:
    Engine::Rigidbody* Body();

    Engine::Ref<Engine::Joystick> _joystick;
    float _moveSpeed = 1.0f;
    Engine::Ref<AnimatorBase> _animator;
    Engine::Ref<Engine::Rigidbody> _rigidbody;
    bool _idle = false;
};

}  // namespace Bramble::Helper::TPS
