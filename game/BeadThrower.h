// BeadThrower: the scene's bead thrower. While it is switched on it makes the runner throw bursts
// of three or four beads that share one jump height and duration, a second or two apart. It starts
// switched off, so that nothing is thrown before the first touch.
#pragma once

#include "helper/LocalSingleton.h"
#include "platform/core/Ref.h"
#include "platform/routine/Routine.h"

class FencingPlayer;

class BeadThrower : public Bramble::Helper::LocalSingleton<BeadThrower> {
public:
    void Fields(Engine::Reflector& r) override;

    void SetThrowerActive(bool value) { _active = value; }
    bool IsThrowerActive() const { return _active; }

    // The jump duration of a burst with jump power p: 2 s at 7 up to 3 s at 25.
    static float JumpDurationFor(float jumpPower);

    void Start() override;

private:
    Engine::Routine ThrowRoutine();

    Engine::Ref<FencingPlayer> _player;
    bool _active = false;
};
