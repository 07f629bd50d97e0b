#pragma once
// IKModule: the engine module that runs the IK solvers in the frame's animation step, after clip
// playback (it adds the clip playback module first when the world has none, so the order holds).

#include <vector>

#include "platform/engine/EngineModule.h"

namespace Engine {

class IKSolver;
class World;

class IKModule final : public EngineModule {
public:
    static IKModule& Ensure(World& world);

    void Animate(float deltaTime, float unscaledDeltaTime) override;
    // Runs every enabled solver once, pass by pass (what Animate does).
    static void SolveAll();

    static void Add(IKSolver* solver);
    static void Remove(IKSolver* solver);
    static int SolverCount();
};

}  // namespace Engine
