/*
 * Keeps one list of solvers, shared by all worlds, and runs it pass by pass on Animate. Each
 * listed solver stores its own index in registrySlot_, negative when unlisted, so adding and
 * removing need no search.
 */
#include "platform/ik/IKModule.h"

#include <algorithm>
#include <memory>

#include "platform/animation/AnimationModule.h"
#include "platform/engine/World.h"
#include "platform/ik/IKSolver.h"

namespace Engine {

namespace {

std::vector<IKSolver*>& Solvers() {
    static std::vector<IKSolver*> solvers;
    return solvers;
}
bool gStepping = false;
bool gHoles = false;

}  // namespace

IKModule& IKModule::Ensure(World& world) {
    if (auto* m = world.GetModule<IKModule>()) return *m;
    AnimationModule::Ensure(world);  // clips first, then IK on the posed bones
    return *static_cast<IKModule*>(world.AddModule(std::make_unique<IKModule>()));
}

void IKModule::Add(IKSolver* solver) {
    if (solver->registrySlot_ >= 0) return;
    solver->registrySlot_ = int(Solvers().size());
    Solvers().push_back(solver);
}

void IKModule::Remove(IKSolver* solver) {
    int slot = solver->registrySlot_;
    if (slot < 0) return;
    solver->registrySlot_ = -1;
    auto& list = Solvers();
    // Erasing during a run would shift later solvers under the loop and skip one, so the slot is
    // only nulled; SolveAll closes the holes afterwards.
    if (gStepping) {
        list[size_t(slot)] = nullptr;
        gHoles = true;
        return;
    }
    list.erase(list.begin() + slot);
    // Later solvers moved down one, so their stored indices must follow: removing slot 1 of three
    // puts the last solver in slot 1.
    for (size_t i = size_t(slot); i < list.size(); ++i)
        if (list[i]) list[i]->registrySlot_ = int(i);
}

int IKModule::SolverCount() {
    auto& list = Solvers();
    return int(std::count_if(list.begin(), list.end(), [](IKSolver* s) { return s != nullptr; }));
}

void IKModule::SolveAll() {
    auto& list = Solvers();
    gStepping = true;
    // A solver added during the run lands at or past n and waits for the next call.
    size_t n = list.size();
    for (int pass = 0; pass < IKSolver::kPassCount; ++pass)
        for (size_t i = 0; i < n; ++i)
            if (IKSolver* s = list[i]; s && s->SolverPass() == pass) s->Solve();
    gStepping = false;
    if (!gHoles) return;
    gHoles = false;
    list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
    for (size_t i = 0; i < list.size(); ++i)
        list[i]->registrySlot_ = int(i);
}

void IKModule::Animate(float, float) {
    SolveAll();
}

}  // namespace Engine
