#pragma once
// StickHoldDemo: the characters page's stick in the runner's right hand. Every frame it raises and
// lowers the stick's pivot while tilting it and keeps the hand's IK target on the stick's grip, as
// the game's runner does, so the hand follows a moving target; while a clip that wants both hands free plays
// (a fall, a cheer) it lets go, hides the stick and fades the hand back to the clip.

#include <string>
#include <vector>

#include "animation/ClipCycler.h"
#include "animation/FBIKAnimator.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace Bramble::Helper {

class StickHoldDemo : public Engine::Component {
public:
    // Editor-set fields: "_fbik", "_cycler" (whose clip decides whether the hand holds), "_pivot"
    // (turned about its own X), "_grip" (on the stick), "_stick" (shown while held), "_letGoDuring"
    // (clip names), "_swing" (degrees each way about the rest tilt), "_restTilt", "_lift" (metres up
    // and down about the pivot's rest place), "_period" (s).
    void Fields(Engine::Reflector& r) override;

    void SetUp(FBIKAnimator* fbik, ClipCycler* cycler, Engine::Transform* pivot, Engine::Transform* grip,
               Engine::GameObject* stick, std::vector<std::string> letGoDuring);
    bool Holding() const { return holding_; }

    void Update() override;

private:
    Engine::Ref<FBIKAnimator> _fbik;
    Engine::Ref<ClipCycler> _cycler;
    Engine::Ref<Engine::Transform> _pivot, _grip;
    Engine::Ref<Engine::GameObject> _stick;
    std::vector<std::string> _letGoDuring;
    float _swing = 25;
    float _restTilt = -30;
    float _lift = 0.1f;
    float _period = 2.4f;
    float phase_ = 0;
    Engine::Vector3 rest_;
    bool placed_ = false;
    bool holding_ = false;
};

}  // namespace Bramble::Helper
