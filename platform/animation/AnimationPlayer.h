#pragma once
// AnimationPlayer: the clip player on a character's model. It keeps one state per clip (and per
// mixer transition) it was asked to play; every frame, in the frame's animation step, it moves their
// times and fades on and poses the model's bones with the blend of every state that carries
// weight, each by its share of the total weight. Bones are found by the curves' paths below the
// player's object; bones no curve drives keep the pose they have.
//
//     AnimationPlayer* p = model->GetComponent<AnimationPlayer>();
//     ClipState* run = p->Play(runClip, 0.25f);   // cross-fade: a full fade takes 0.25 s
//     run->SetSpeed(1.5f);
//
// Game time drives it (a time scale of 0 freezes the characters) unless it is set to real time.
// Playing a state that is already playing goes on from where it is; a non-looping clip that has
// reached its end starts again. States raise OnEnd after the frame's pose is applied, so a listener
// may play the next clip at once.

#include <cmath>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/animation/ClipState.h"
#include "platform/animation/FadeMode.h"
#include "platform/animation/LinearMixerState.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"

namespace Engine {

class AnimationClip;
class Transform;

class AnimationPlayer : public Component {
public:
    // Editor-set fields: "speed" (every state's time runs at this rate as well), "unscaledTime"
    // (real time: it plays on while the game is paused).
    void Fields(Reflector& r) override;

    AnimationPlayer();
    ~AnimationPlayer() override;

    // Plays the clip alone at once (every other state stops). Null for a null clip.
    ClipState* Play(AnimationClip* clip);
    // Cross-fades to the clip: its weight rises to 1 and every other state's falls to 0.
    ClipState* Play(AnimationClip* clip, float fadeDuration, FadeMode mode = FadeMode::FixedSpeed);
    // Cross-fades to the mixer of the transition (made on first use, then the same one).
    LinearMixerState* Play(const LinearMixerTransition& transition, float fadeDuration,
                           FadeMode mode = FadeMode::FixedSpeed);

    // The state of a clip or a transition, or null when it was never played here.
    ClipState* GetState(const AnimationClip* clip) const;
    LinearMixerState* GetState(const LinearMixerTransition& transition) const;
    // Makes the state without playing it.
    ClipState* GetOrCreateState(AnimationClip* clip);
    LinearMixerState* GetOrCreateState(const LinearMixerTransition& transition);
    const std::vector<std::unique_ptr<AnimationState>>& States() const { return states_; }
    // Forgets a state: handles on it read as null from then on.
    void RemoveState(AnimationState* state);
    // Stops every state (the bones keep the last pose).
    void Stop();
    bool IsPlaying() const;

    float Speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }
    bool UnscaledTime() const { return unscaledTime_; }
    void SetUnscaledTime(bool unscaled) { unscaledTime_ = unscaled; }

    // One animation step: times and fades move on by deltaTime, then the bones are posed and the
    // due OnEnd events raised. The animation module calls it every frame.
    void Evaluate(float deltaTime);

    // The bone slot of a path below the player's object ("" is the object itself), found once and
    // kept; -1 when there is no such bone.
    int BindBone(std::string_view path);
    int BoneCount() const { return int(bones_.size()); }
    Transform* Bone(int slot) const;
    // Adds one state's sample of a bone to this step's blend (channels as AnimationClip::Sample).
    void Accumulate(int slot, int channels, Quaternion rotation, Vector3 position, Vector3 scale,
                    float weight) {
        Blend& b = blend_[size_t(slot)];
        if (channels & 1) {
            // Same side as what is summed so far, so that opposite signs do not cancel.
            if (b.rotationWeight > 0 && Quaternion::Dot(b.rotation, rotation) < 0) weight = -weight;
            b.rotation = {b.rotation.x + rotation.x * weight, b.rotation.y + rotation.y * weight,
                          b.rotation.z + rotation.z * weight, b.rotation.w + rotation.w * weight};
            b.rotationWeight += std::fabs(weight);
            weight = std::fabs(weight);
        }
        if (channels & 2) {
            b.position += position * weight;
            b.positionWeight += weight;
        }
        if (channels & 4) {
            b.scale += scale * weight;
            b.scaleWeight += weight;
        }
    }

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Blend {
        Quaternion rotation{0, 0, 0, 0};
        Vector3 position;
        Vector3 scale;
        float rotationWeight = 0, positionWeight = 0, scaleWeight = 0;
    };
    struct BoneSlot {
        std::string path;
        Ref<Transform> transform;
    };
    template <class S>
    S* FadeTo(S* state, float fadeDuration, FadeMode mode);

    std::vector<std::unique_ptr<AnimationState>> states_;
    std::vector<BoneSlot> bones_;
    std::vector<Blend> blend_;
    std::vector<Ref<AnimationState>> ended_;
    float speed_ = 1;
    bool unscaledTime_ = false;
    int registrySlot_ = -1;
    friend class AnimationModule;
};

}  // namespace Engine
