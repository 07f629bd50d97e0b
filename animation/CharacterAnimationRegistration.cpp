/*
 * Ties the type names found in scene files to the component classes of this layer, on top of the
 * engine's own animation types. It has to run before a scene or template that uses these names is
 * loaded, as CharactersScene::Build does.
 */
#include "animation/CharacterAnimationRegistration.h"

#include <string>

#include "animation/AnimatorBase.h"
#include "animation/BSFaceAnimator.h"
#include "animation/BlendShapeAnimator.h"
#include "animation/BlinkEyeAnimationBlendShape.h"
#include "animation/ClipCycler.h"
#include "animation/FBIKAnimator.h"
#include "animation/SimpleClipAnimator.h"
#include "animation/StickHoldDemo.h"
#include "platform/animation/AnimationRegistration.h"
#include "platform/data/ComponentRegistry.h"

namespace Bramble::Helper {

void RegisterCharacterAnimationComponents() {
    using Engine::ComponentRegistry;
    using TPS::SimpleClipAnimator;
    Engine::RegisterAnimationComponents();
    ComponentRegistry::Register<TPS::AnimatorBase>("AnimatorBase");
    // The cast picks the PlayAnimation that takes just a clip name; for an overloaded name, the
    // compiler could not tell from the name alone which function to bind.
    ComponentRegistry::Register<SimpleClipAnimator>("SimpleClipAnimator")
        .Method("PlayAnimation", static_cast<void (SimpleClipAnimator::*)(const std::string&)>(
                                     &SimpleClipAnimator::PlayAnimation))
        .Method("SetSpeed", &SimpleClipAnimator::SetSpeed)
        .Method("SetFadeDuration", &SimpleClipAnimator::SetFadeDuration)
        .Method("ResetFadeDuration", &SimpleClipAnimator::ResetFadeDuration)
        .Method("SetMixerParameter", &SimpleClipAnimator::SetMixerParameter);
    // From here on the types are registered without Method entries, so this code offers none of
    // their functions to wired events.
    ComponentRegistry::Register<FBIKAnimator>("FBIKAnimator");
    ComponentRegistry::Register<World::BSFaceAnimator>("BSFaceAnimator");
    ComponentRegistry::Register<BlendShapeAnimator>("BlendShapeAnimator");
    ComponentRegistry::Register<World::BlinkEyeAnimationBlendShape>("BlinkEyeAnimationBlendShape");
    // The characters page's own parts.
    ComponentRegistry::Register<ClipCycler>("ClipCycler");
    ComponentRegistry::Register<StickHoldDemo>("StickHoldDemo");
}

}  // namespace Bramble::Helper
