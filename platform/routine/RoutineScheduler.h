#pragma once
// RoutineScheduler: owns the started routines of a world and resumes each at its place in the frame.
// Sleeping routines sit in time-ordered heaps, so routines waiting on timers that are not yet due
// cost nothing per frame. Game code starts and stops routines through Component; the awaiters, the
// world's frame and the tweens file and resume them through routine/internal/.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/routine/Routine.h"
#include "platform/time/Time.h"

namespace Engine {

class Component;

struct RoutineState;
enum class RoutineWait : uint8_t;

class RoutineScheduler {
public:
    explicit RoutineScheduler(const TimeState& time);
    ~RoutineScheduler();

    // Starts a routine owned by owner (nullptr: owned by nobody; it lives until it ends or is stopped).
    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(const RoutineHandle& handle);
    void StopOwnedBy(Component* owner);
    // Ends the routines whose code belongs to a component being destroyed (see Routine.h).
    void StopRunningOn(Component* self);
    void StopAll();
    bool IsRunning(const RoutineHandle& handle) const;
    static RoutineScheduler* CurrentScheduler();

    size_t LiveCount() const { return live_; }

private:
    // The routine states and their filing (routine/internal/RoutineSchedulerAccess.h).
    friend class RoutineSchedulerAccess;

    // The routine being resumed right now, or null outside routines.
    RoutineState* Current() const { return current_; }

    // Filing the current routine (called by the awaiters).
    void WaitNextFrame(RoutineState* s);
    void WaitGameTime(RoutineState* s, double seconds);
    void WaitRealTime(RoutineState* s, double seconds);
    void WaitEndOfFrame(RoutineState* s);
    void WaitFixedStep(RoutineState* s);
    void WaitCondition(RoutineState* s, std::function<bool()> condition);
    // Waits until someone calls Signal() with the returned handle (tween completion and the like).
    RoutineHandle WaitSignal(RoutineState* s);
    // Wakes a routine filed with WaitSignal; it resumes at the scheduler's next resumption point.
    void Signal(const RoutineHandle& handle);
    // Starts routine nested under parent; false when it ended at once (the parent just goes on).
    bool StartChild(RoutineState* parent, Routine::Handle child);
    bool Join(RoutineState* waiter, const RoutineHandle& target);

    RoutineHandle HandleOf(const RoutineState* s) const;

    // Frame phases, called by the world.
    void ResumeFixedStep();
    void ResumeFrame();
    void ResumeSignalled();
    void ResumeEndOfFrame();

    // A filed wait names its routine's record directly: records live as long as the scheduler and are
    // reused, so the generation and the wait's token tell a stale entry from a current one.
    struct Timer {
        double due;
        RoutineState* state;
        uint32_t generation;
        uint32_t token;
        bool operator>(const Timer& o) const { return due > o.due; }
    };
    struct Entry {
        RoutineState* state;
        uint32_t generation;
        uint32_t token;
        long firstFrame = 0;  // the first frame in which a next-frame or condition wait may resume
    };

    RoutineState* Allocate();
    [[gnu::noinline, gnu::cold]] void Grow();
    [[gnu::noinline, gnu::cold]] static void Grow(std::vector<Entry>& list);
    // A start that does not run (inactive or dying owner): says why and destroys the frame.
    [[gnu::noinline, gnu::cold]] RoutineHandle Refuse(Component* owner, Routine::Handle h);
    RoutineState* Lookup(uint32_t index, uint32_t generation) const;
    static RoutineState* Live(const Entry& e);
    static RoutineState* Live(const Timer& t);
    Entry EntryOf(RoutineState* s);
    void Resume(RoutineState* s);
    void Finish(RoutineState* s);
    // Finish() for a routine in a nest, joined or running on another component than its owner.
    [[gnu::noinline]] void FinishLinked(RoutineState* s);
    void Release(RoutineState* s);
    void Cancel(RoutineState* s);
    // Unlinks a nested routine from the routine waiting on it, both ways.
    void Detach(RoutineState* s);
    void LinkOwner(RoutineState* s, Component* owner);
    void UnlinkOwner(RoutineState* s);
    void LinkSelf(RoutineState* s, Component* self);
    void UnlinkSelf(RoutineState* s);
    void ResumeList(std::vector<Entry>& list, RoutineWait kind);
    // The first frame a wait filed now may resume in: this one when filed between frames, else the next.
    long NextFrameNumber() const { return time_.inFrame ? time_.frameCount + 1 : time_.frameCount; }
    void ResumeTimers(std::vector<Timer>& heap, double now, RoutineWait kind);

    std::vector<std::unique_ptr<RoutineState>> states_;  // slot 0 unused: index 0 is null
    std::vector<RoutineState*> free_;
    std::vector<Entry> nextFrame_, endOfFrame_, fixedStep_, conditions_, signalled_;
    std::vector<Timer> gameTimers_, realTimers_;
    std::vector<Entry> scratch_;
    std::vector<Timer> dueScratch_;
    RoutineState* current_ = nullptr;
    const TimeState& time_;
    size_t live_ = 0;
};

}  // namespace Engine
