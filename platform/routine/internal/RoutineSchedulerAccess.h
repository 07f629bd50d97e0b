#pragma once
// RoutineSchedulerAccess: the narrow door to a scheduler's routine states for the engine's own
// code: the awaiters file the running routine, the world resumes each frame phase, tweens wake the
// routines that wait on them. Internal to platform/ (tests/layer_check.py refuses it outside).

#include <functional>

#include "platform/routine/RoutineScheduler.h"
#include "platform/routine/internal/RoutineState.h"

namespace Engine {

class RoutineSchedulerAccess {
public:
    // The routine being resumed right now, or null outside routines.
    static RoutineState* Current(const RoutineScheduler& s) { return s.Current(); }

    // Filing the current routine (the awaiters).
    static void WaitNextFrame(RoutineScheduler& s, RoutineState* r) { s.WaitNextFrame(r); }
    static void WaitGameTime(RoutineScheduler& s, RoutineState* r, double seconds) {
        s.WaitGameTime(r, seconds);
    }
    static void WaitRealTime(RoutineScheduler& s, RoutineState* r, double seconds) {
        s.WaitRealTime(r, seconds);
    }
    static void WaitEndOfFrame(RoutineScheduler& s, RoutineState* r) { s.WaitEndOfFrame(r); }
    static void WaitFixedStep(RoutineScheduler& s, RoutineState* r) { s.WaitFixedStep(r); }
    static void WaitCondition(RoutineScheduler& s, RoutineState* r, std::function<bool()> condition) {
        s.WaitCondition(r, std::move(condition));
    }
    // Waits until someone calls Signal() with the returned handle (tween completion and the like).
    static RoutineHandle WaitSignal(RoutineScheduler& s, RoutineState* r) { return s.WaitSignal(r); }
    // Wakes a routine filed with WaitSignal; it resumes at the scheduler's next resumption point.
    static void Signal(RoutineScheduler& s, const RoutineHandle& handle) { s.Signal(handle); }
    // Starts routine nested under parent; false when it ended at once (the parent just goes on).
    static bool StartChild(RoutineScheduler& s, RoutineState* parent, Routine::Handle child) {
        return s.StartChild(parent, child);
    }
    static bool Join(RoutineScheduler& s, RoutineState* waiter, const RoutineHandle& target) {
        return s.Join(waiter, target);
    }

    // Frame phases (the world).
    static void ResumeFixedStep(RoutineScheduler& s) { s.ResumeFixedStep(); }
    static void ResumeFrame(RoutineScheduler& s) { s.ResumeFrame(); }
    static void ResumeSignalled(RoutineScheduler& s) { s.ResumeSignalled(); }
    static void ResumeEndOfFrame(RoutineScheduler& s) { s.ResumeEndOfFrame(); }
};

}  // namespace Engine
