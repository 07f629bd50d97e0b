/*
 * Picks a gait from the body's horizontal speed in each late update, starts its clip if another is
 * playing, and scales the playback to the clip's ground speed. Until Setup has supplied an
 * animator, a body and gaits, LateUpdate does nothing.
 */
#include "apps/playgrounds/GaitMatcher.h"

#include <cmath>

#include "animation/SimpleClipAnimator.h"
#include "platform/animation/ClipState.h"

namespace Playgrounds {

namespace {

// A gait is kept down to this share of the speed it starts at.
constexpr float kKeepDownTo = 0.9f;

}  // namespace

void GaitMatcher::Setup(Bramble::Helper::TPS::SimpleClipAnimator* animator, Engine::Rigidbody* body,
                        std::vector<Gait> gaits) {
    animator_ = animator;
    body_ = body;
    gaits_ = std::move(gaits);
    current_ = -1;
}

std::string GaitMatcher::Current() const {
    return current_ >= 0 && current_ < int(gaits_.size()) ? gaits_[size_t(current_)].clip : std::string();
}

// The last gait whose threshold is met wins, so gaits_ must be in rising order. Gaits up to the
// current one need only 90 percent of theirs: a run from 4 begins at 4 but is then kept down to
// about 3.6.
int GaitMatcher::Choose(float speed) const {
    int chosen = 0;
    for (int i = 1; i < int(gaits_.size()); ++i) {
        const float from = gaits_[size_t(i)].from;
        if (speed >= (i <= current_ ? from * kKeepDownTo : from)) chosen = i;
    }
    return chosen;
}

void GaitMatcher::LateUpdate() {
    Bramble::Helper::TPS::SimpleClipAnimator* animator = animator_.Get();
    const Engine::Rigidbody* body = body_.Get();
    if (!animator || !body || gaits_.empty()) return;
    const Engine::Vector3 v = body->Velocity();
    const float speed = std::sqrt(v.x * v.x + v.z * v.z);
    current_ = Choose(speed);
    const std::string& want = gaits_[size_t(current_)].clip;
    auto* state = dynamic_cast<Engine::ClipState*>(animator->CurrentState());
    if (!state || !state->Clip() || state->Clip()->Name() != want) {
        animator->PlayAnimation(want);
        state = dynamic_cast<Engine::ClipState*>(animator->CurrentState());
    }
    if (!state || !state->Clip()) return;
    const float groundSpeed = state->Clip()->GroundSpeed();
    if (groundSpeed > 0) animator->SetSpeed(speed / groundSpeed);
}

}  // namespace Playgrounds
