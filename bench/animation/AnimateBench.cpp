// The cost of clip playback: one animation step of a crowd of characters that cross-fade.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimationModule.h"
#include "platform/animation/AnimationPlayer.h"
#include "platform/core/Log.h"
#include "platform/engine/World.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

using namespace Engine;

namespace {

constexpr int kBones = 22;

// A chain-and-branch rig of kBones bones and a looping clip with a rotation curve of 9 cubic keys on
// each bone and a position curve on the first: the shape of the game's characters.
std::unique_ptr<AnimationClip> MakeClip(const char* name, float amplitude, float length) {
    auto clip = std::make_unique<AnimationClip>(name);
    clip->SetLength(length);
    clip->SetLooping(true);
    for (int b = 0; b < kBones; ++b) {
        BoneCurve c;
        c.path = "B" + std::to_string(b);
        for (int p = b; p > 0;) {
            p = (p - 1) / 2;  // the parent of bone p
            c.path = "B" + std::to_string(p) + "/" + c.path;
        }
        c.interpolation = KeyInterpolation::Cubic;
        for (int k = 0; k <= 8; ++k) {
            float t = length * float(k) / 8;
            c.rotationTimes.push_back(t);
            c.rotations.push_back(Quaternion::Euler(amplitude * std::sin(6.2831853f * float(k % 8) / 8 + b),
                                                    0, amplitude * 0.3f));
            if (b == 0) {
                c.positionTimes.push_back(t);
                c.positions.push_back({0, 0.9f + 0.03f * std::cos(6.2831853f * float(k % 8) / 8), 0});
            }
        }
        clip->AddCurve(c);
    }
    return clip;
}

// One animation step of 100 characters of 22 bones, each half-way through a cross-fade between two
// clips (so both are sampled and blended); reported per bone.
void BM_Animate100(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    WorldOptions o;
    o.volatilePreferences = true;
    World world(std::move(o));
    auto walk = MakeClip("Walk", 30, 1.1f), run = MakeClip("Run", 50, 0.7f);
    std::vector<AnimationPlayer*> players;
    constexpr int kCharacters = 100;
    for (int i = 0; i < kCharacters; ++i) {
        GameObject* model = GameObject::Create("Model");
        std::vector<Transform*> bones;
        for (int b = 0; b < kBones; ++b) {
            Transform* parent = b == 0 ? model->GetTransform() : bones[size_t((b - 1) / 2)];
            bones.push_back(GameObject::Create("B" + std::to_string(b), parent)->GetTransform());
        }
        auto* p = model->AddComponent<AnimationPlayer>();
        p->Play(walk.get());
        ClipState* s = p->Play(run.get(), 1e6f);  // a fade so slow it stays half-way
        s->SetWeight(0.5f);
        p->GetState(walk.get())->SetWeight(0.5f);
        p->GetState(walk.get())->SetTime(0.01f * float(i));
        players.push_back(p);
    }
    world.Frame();
    AnimationModule& module = AnimationModule::Ensure(world);
    for (auto _ : state)
        module.Animate(1.0f / 60.0f, 1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * kCharacters * kBones);
    state.counters["per_bone"] = benchmark::Counter(
        kCharacters * kBones, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Animate100);

}  // namespace
