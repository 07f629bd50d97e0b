// The cost of IK: full-body solves of a crowd of characters, after their clips have posed them.

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/engine/World.h"
#include "platform/ik/BipedIK.h"
#include "platform/ik/IKModule.h"
#include "platform/ik/LookAtIK.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

using namespace Engine;

namespace {

// The game's rig: hips, spine, chest, neck, head, and arms and legs of three bones each (local
// positions as the characters have them), found by name by the solver.
Transform* Rig(int index) {
    Transform* root = GameObject::Create("Character " + std::to_string(index))->GetTransform();
    root->SetPosition({float(index % 10) * 2.0f, 0, float(index / 10) * 2.0f});
    auto bone = [](const char* name, Transform* parent, Vector3 at) {
        Transform* t = GameObject::Create(name, parent)->GetTransform();
        t->SetLocalPosition(at);
        return t;
    };
    Transform* hips = bone("Hips", root, {0, 0.93f, 0});
    Transform* spine = bone("Spine", hips, {0, 0.09f, 0});
    Transform* chest = bone("Chest", spine, {0, 0.17f, 0});
    Transform* neck = bone("Neck", chest, {0, 0.24f, 0});
    bone("Head", neck, {0, 0.07f, 0});
    for (int side = -1; side <= 1; side += 2) {
        const char* names[] = {
            side < 0 ? "LeftUpperArm" : "RightUpperArm", side < 0 ? "LeftLowerArm" : "RightLowerArm",
            side < 0 ? "LeftHand" : "RightHand",         side < 0 ? "LeftUpperLeg" : "RightUpperLeg",
            side < 0 ? "LeftLowerLeg" : "RightLowerLeg", side < 0 ? "LeftFoot" : "RightFoot"};
        Transform* upperArm = bone(names[0], chest, {0.2f * float(side), 0.2f, 0});
        Transform* lowerArm = bone(names[1], upperArm, {0, -0.26f, 0});
        bone(names[2], lowerArm, {0, -0.24f, 0});
        Transform* upperLeg = bone(names[3], hips, {0.095f * float(side), -0.05f, 0});
        Transform* lowerLeg = bone(names[4], upperLeg, {0, -0.41f, 0});
        bone(names[5], lowerLeg, {0, -0.41f, 0});
    }
    return root;
}

// 100 characters, each with its body, both hands and both feet pulled to targets at full position
// and rotation weight (hands in front within reach, feet planted a little apart, the body lowered)
// and its head and spine turned towards a point to the side: one animation step's IK, reported per
// character.
void BM_BipedIK100(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    WorldOptions o;
    o.volatilePreferences = true;
    World world(std::move(o));
    constexpr int kCharacters = 100;
    for (int i = 0; i < kCharacters; ++i) {
        Transform* root = Rig(i);
        auto* solver = root->GetGameObject()->AddComponent<BipedIK>();
        auto target = [&](const char* name, Vector3 local, Vector3 euler) {
            Transform* t = GameObject::Create(name, root)->GetTransform();
            t->SetLocalPosition(local);
            t->SetLocalEulerAngles(euler);
            return t;
        };
        const float sway = 0.05f * std::sin(float(i));
        struct Pull {
            BipedEffector effector;
            Transform* target;
        } pulls[] = {
            {BipedEffector::Body, target("BodyTarget", {sway, 0.88f, 0.02f}, {5, 0, 0})},
            {BipedEffector::LeftHand, target("LeftHandTarget", {-0.25f, 1.05f, 0.3f + sway}, {-20, 10, 0})},
            {BipedEffector::RightHand, target("RightHandTarget", {0.3f, 1.1f, 0.32f}, {-30, -10, 0})},
            {BipedEffector::LeftFoot, target("LeftFootTarget", {-0.12f, 0.09f, 0.08f}, {0, -8, 0})},
            {BipedEffector::RightFoot, target("RightFootTarget", {0.12f, 0.09f, -0.1f + sway}, {0, 8, 0})},
        };
        for (const Pull& p : pulls) {
            IKEffector& e = solver->Effector(p.effector);
            e.target = p.target;
            e.positionWeight = 1;
            e.rotationWeight = 1;
        }
        auto* look = root->GetGameObject()->AddComponent<LookAtIK>();
        Transform* hips = root->Find("Hips");
        look->SetHead(hips->Find("Spine/Chest/Neck/Head"));
        look->SetSpine({hips->Find("Spine"), hips->Find("Spine/Chest")});
        look->SetTarget(target("AimTarget", {1.5f, 1.6f, 2.5f}, {0, 0, 0}));
        look->SetWeight(1);
    }
    world.Frame();
    for (auto _ : state)
        IKModule::SolveAll();
    state.SetItemsProcessed(state.iterations() * kCharacters);
    state.counters["per_character"] = benchmark::Counter(
        kCharacters, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BipedIK100);

}  // namespace
