#pragma once
// A part of the engine that plugs into the frame (input, tweens, physics, drawing, audio). The world
// calls each module at its place in the frame, in the order the modules were added. Folders above
// the World reach its frame only through these hooks, so the World knows none of their types.

namespace Engine {

class GameObject;
class Scene;

class EngineModule {
public:
    virtual ~EngineModule() = default;

    // At the start of the frame, before the fixed steps: poll and apply this frame's input.
    virtual void BeginFrame() {}

    // Inside each fixed step, after FixedUpdate: simulate and deliver contact callbacks.
    virtual void FixedStep(float fixedDeltaTime) { (void)fixedDeltaTime; }
    // After the frame's fixed steps (none, one or more), before Update, in every frame with a time
    // scale above 0: `stepFraction` (0..1) is how far game time has gone into the next fixed step,
    // for showing poses between the last two steps.
    virtual void AfterFixedSteps(double stepFraction) { (void)stepFraction; }
    // After Update and the routines it resumed (next frame, timers, conditions): advance tweens. The
    // routines that a tween's end woke run right after. Doubles, as the clocks are (Time.h).
    virtual void AfterUpdate(double deltaTime, double unscaledDeltaTime) {
        (void)deltaTime;
        (void)unscaledDeltaTime;
    }
    // After Update, the routines and the tweens, before LateUpdate: pose animated characters (clip
    // playback, then IK solvers, as modules added in that order), so that LateUpdate code such as a
    // following camera sees this frame's pose and tweened IK targets are already in place. Runs
    // every frame, also while the time scale is 0 (deltaTime is 0 then).
    virtual void Animate(float deltaTime, float unscaledDeltaTime) {
        (void)deltaTime;
        (void)unscaledDeltaTime;
    }
    // After LateUpdate: draw the frame and the overlay.
    virtual void Draw() {}
    // At the very end of the frame, after destructions and a scene load.
    virtual void EndFrame() {}
    // Before the objects of an unloading scene are destroyed.
    virtual void BeforeSceneUnload(Scene& scene) { (void)scene; }
    // True for a root object the module holds that scene-wide lookups must not see.
    virtual bool HidesFromLookups(const GameObject& root) const {
        (void)root;
        return false;
    }
};

}  // namespace Engine
