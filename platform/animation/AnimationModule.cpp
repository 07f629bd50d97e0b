/*
 * Keeps the enabled players in one static list and evaluates them in list order on each animation
 * step. A player stores its own index in the list, so removal needs no search. While Animate walks
 * the list, a removal leaves a null and an addition goes to the end, so the indices stay valid;
 * the nulls are squeezed out and the players renumbered once the walk is over.
 */
#include "platform/animation/AnimationModule.h"

#include <algorithm>
#include <memory>

#include "platform/animation/AnimationPlayer.h"
#include "platform/engine/World.h"

namespace Engine {

namespace {
bool gHoles = false;  // removed players left as nulls while a step walks the list
bool gStepping = false;
}  // namespace

std::vector<AnimationPlayer*>& AnimationModule::Players() {
    static std::vector<AnimationPlayer*> players;
    return players;
}

AnimationModule& AnimationModule::Ensure(World& world) {
    if (auto* m = world.GetModule<AnimationModule>()) return *m;
    return *static_cast<AnimationModule*>(world.AddModule(std::make_unique<AnimationModule>()));
}

void AnimationModule::Add(AnimationPlayer* player) {
    // A slot of 0 or more means the player is listed already, so a second call adds nothing.
    if (player->registrySlot_ >= 0) return;
    auto& list = Players();
    player->registrySlot_ = int(list.size());
    list.push_back(player);
}

void AnimationModule::Remove(AnimationPlayer* player) {
    int slot = player->registrySlot_;
    if (slot < 0) return;
    player->registrySlot_ = -1;
    auto& list = Players();
    if (gStepping) {
        list[size_t(slot)] = nullptr;  // squeezed out once the step is over
        gHoles = true;
        return;
    }
    // Erasing keeps the order, so the players behind the gap need new slots: removing slot 1 of
    // four turns slots 2 and 3 into 1 and 2.
    list.erase(list.begin() + slot);
    for (size_t i = size_t(slot); i < list.size(); ++i)
        if (list[i]) list[i]->registrySlot_ = int(i);
}

int AnimationModule::PlayerCount() {
    auto& list = Players();
    return int(std::count_if(list.begin(), list.end(), [](AnimationPlayer* p) { return p != nullptr; }));
}

void AnimationModule::Animate(float deltaTime, float unscaledDeltaTime) {
    auto& list = Players();
    gStepping = true;
    // Players enabled by a listener during the step wait for the next frame.
    for (size_t i = 0, n = list.size(); i < n; ++i)
        if (AnimationPlayer* p = list[i]) p->Evaluate(p->UnscaledTime() ? unscaledDeltaTime : deltaTime);
    gStepping = false;
    if (!gHoles) return;
    gHoles = false;
    list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
    for (size_t i = 0; i < list.size(); ++i)
        list[i]->registrySlot_ = int(i);
}

}  // namespace Engine
