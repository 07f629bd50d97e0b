#pragma once
// GaitMatcher: keeps a character's feet from sliding. Every frame, once its controller has moved
// the body and picked a clip, it plays the gait that suits the body's speed over the ground (a
// walk when slow, a run when fast, standing when still) at the speed that makes the clip's stride
// cover that ground: the body's speed over the clip's ground speed. A clip played in place (Idle)
// keeps the speed its controller gave it. A gait is given up only a little below the speed it
// starts at, so that a speed on the border does not flicker between two clips.

#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Component.h"

namespace Bramble::Helper::TPS {
class SimpleClipAnimator;
}

namespace Playgrounds {

class GaitMatcher : public Engine::Component {
public:
    struct Gait {
        std::string clip;  // a clip of the animator
        float from = 0;    // metres a second over the ground from which it is the one
    };

    // Gaits in order of their speeds, the first from 0.
    void Setup(Bramble::Helper::TPS::SimpleClipAnimator* animator, Engine::Rigidbody* body,
               std::vector<Gait> gaits);
    // The gait chosen last, or an empty name before the first frame.
    std::string Current() const;

    // After the controllers' Update, which set the body's velocity and may have played a clip.
    void LateUpdate() override;

private:
    int Choose(float speed) const;

    Engine::Ref<Bramble::Helper::TPS::SimpleClipAnimator> animator_;
    Engine::Ref<Engine::Rigidbody> body_;
    std::vector<Gait> gaits_;
    int current_ = -1;
};

}  // namespace Playgrounds
