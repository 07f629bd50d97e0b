/*
 * A routine loops for good: while the switch is off it only waits, and while it is on it throws
 * one burst through the player between waits. The burst's duration follows from its random jump
 * power.
 */
#include "game/BeadThrower.h"

#include "game/FencingPlayer.h"
#include "helper/GameUtility.h"
#include "platform/core/Random.h"
#include "platform/data/Reflector.h"

using namespace Engine;
using Bramble::Helper::GameUtility;

namespace {

constexpr float kMinPower = 7.0f;
constexpr float kMaxPower = 25.0f;

}  // namespace

void BeadThrower::Fields(Reflector& r) {
    r.Field("_player", _player);
}

// A power of 16 lies halfway from 7 to 25, so it gives 2.5 s.
float BeadThrower::JumpDurationFor(float jumpPower) {
    return GameUtility::GetValueFromRatio(GameUtility::GetRatioFromValue(jumpPower, kMinPower, kMaxPower), 2,
                                          3);
}

void BeadThrower::Start() {
    StartRoutine(ThrowRoutine());
}

Routine BeadThrower::ThrowRoutine() {
    for (;;) {
        if (_active) {
            int count = Random::Range(3, 5);
            float power = Random::Range(kMinPower, kMaxPower);
            float duration = JumpDurationFor(power);
            // The switch is read again before each bead, so turning it off cuts a burst short.
            for (int i = 0; i < count && _active; ++i) {
                if (FencingPlayer* player = _player.Get()) player->ThrowBead(power, duration);
                co_await WaitForSeconds(0.2);
            }
        }
        co_await WaitForSeconds(Random::Range(1.0f, 2.0f));
    }
}
