#pragma once
// HumanoidBones: the bone map of a biped: which transforms are its hips, spine, neck, head and the
// three bones of each limb. Solvers find everything they move through it.

#include "platform/core/Ref.h"
#include "platform/scene/Transform.h"

namespace Engine {

class Reflector;

struct HumanoidBones {
    Ref<Transform> hips, spine, chest, neck, head;
    Ref<Transform> leftUpperArm, leftLowerArm, leftHand;
    Ref<Transform> rightUpperArm, rightLowerArm, rightHand;
    Ref<Transform> leftUpperLeg, leftLowerLeg, leftFoot;
    Ref<Transform> rightUpperLeg, rightLowerLeg, rightFoot;

    void Fields(Reflector& r);
    // Fills the map from the conventional names ("Hips", "Spine", "Chest", "Neck", "Head",
    // "LeftUpperArm" ... "RightFoot") found anywhere below root; missing ones stay unset.
    static HumanoidBones FindByName(Transform* root);
};

}  // namespace Engine
