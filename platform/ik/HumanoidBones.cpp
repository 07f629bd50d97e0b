/*
 * Exposes the bone map's references as named fields and can fill a map by searching a transform
 * hierarchy for exact object names. The search helper walks the tree depth first, and the lookup
 * runs it once per bone, through a table that pairs each reference with its name.
 */
#include "platform/ik/HumanoidBones.h"

#include <string_view>

#include "platform/data/Reflector.h"

namespace Engine {

void HumanoidBones::Fields(Reflector& r) {
    r.Field("hips", hips);
    r.Field("spine", spine);
    r.Field("chest", chest);
    r.Field("neck", neck);
    r.Field("head", head);
    r.Field("leftUpperArm", leftUpperArm);
    r.Field("leftLowerArm", leftLowerArm);
    r.Field("leftHand", leftHand);
    r.Field("rightUpperArm", rightUpperArm);
    r.Field("rightLowerArm", rightLowerArm);
    r.Field("rightHand", rightHand);
    r.Field("leftUpperLeg", leftUpperLeg);
    r.Field("leftLowerLeg", leftLowerLeg);
    r.Field("leftFoot", leftFoot);
    r.Field("rightUpperLeg", rightUpperLeg);
    r.Field("rightLowerLeg", rightLowerLeg);
    r.Field("rightFoot", rightFoot);
}

namespace {

// Tests t before its children, so the root itself can match. With duplicate names the first in
// depth-first order wins: a "Head" deep under child 0 beats one that is child 1.
Transform* FindDeep(Transform* t, std::string_view name) {
    if (!t) return nullptr;
    if (t->GetGameObject()->Name() == name) return t;
    for (int i = 0; i < t->ChildCount(); ++i)
        if (Transform* f = FindDeep(t->GetChild(i), name)) return f;
    return nullptr;
}

}  // namespace

HumanoidBones HumanoidBones::FindByName(Transform* root) {
    HumanoidBones b;
    struct Slot {
        Ref<Transform>* ref;
        const char* name;
    } slots[] = {{&b.hips, "Hips"},
                 {&b.spine, "Spine"},
                 {&b.chest, "Chest"},
                 {&b.neck, "Neck"},
                 {&b.head, "Head"},
                 {&b.leftUpperArm, "LeftUpperArm"},
                 {&b.leftLowerArm, "LeftLowerArm"},
                 {&b.leftHand, "LeftHand"},
                 {&b.rightUpperArm, "RightUpperArm"},
                 {&b.rightLowerArm, "RightLowerArm"},
                 {&b.rightHand, "RightHand"},
                 {&b.leftUpperLeg, "LeftUpperLeg"},
                 {&b.leftLowerLeg, "LeftLowerLeg"},
                 {&b.leftFoot, "LeftFoot"},
                 {&b.rightUpperLeg, "RightUpperLeg"},
                 {&b.rightLowerLeg, "RightLowerLeg"},
                 {&b.rightFoot, "RightFoot"}};
    // Each name is searched from root again, so the bones need not be nested in any set order. A
    // null root or a missing name assigns null.
    for (const Slot& s : slots)
        *s.ref = FindDeep(root, s.name);
    return b;
}

}  // namespace Engine
