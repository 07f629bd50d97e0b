#pragma once
// AnimatorBase: what character logic asks of a character's animation: play a clip by name and set
// the speed of what plays. SimpleClipAnimator is the implementation the kit ships.

#include <string>

#include "platform/scene/Component.h"

namespace Bramble::Helper::TPS {

class AnimatorBase : public Engine::Component {
public:
    virtual void PlayAnimation(const std::string& animName) = 0;
    virtual void SetSpeed(float speed) = 0;
};

}  // namespace Bramble::Helper::TPS
