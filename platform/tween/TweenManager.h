#pragma once
// TweenManager: owns every tween of a world and advances them in the world's tween phase (after
// Update and the routines, before LateUpdate). An engine module, added to the world on first use.
// Game code makes and drives tweens through Tweens and Tween; the engine's tween code reaches the
// pools through tween/internal/.
//
// Storage is data-oriented: one pool per kind of tween, each an array of plain records walked in
// order once a frame, with ended records squeezed out as the walk goes. Transform tweens hold no
// callables at all; value tweens keep their setter inline in the record (small callables need no
// heap) and their getter in a parallel cold array. OnComplete / OnUpdate sit in a side table by
// slot, touched only by tweens that have them. Handles go through a slot table (slot + generation),
// so records may move while handles stay valid. Once the arrays have grown to their working size,
// making and ending tweens allocates nothing.
//
// Timing: a tween made before the tween phase of a frame starts in that phase: it reads its start
// value then and advances by that frame's delta, so a 1 s tween at 60 frames a second lands on its
// end value in its 60th update. A tween made inside the tween phase (by a callback or a setter)
// starts in the next frame's: each pool steps only the records it held when the phase began.
// Delays count down first. Scaled tweens freeze while their time does not advance (time scale 0),
// not even reading their start; unscaled ones go on.
//
// Callbacks and setters may make, kill or complete tweens, including their own, at any moment; a
// callable that throws is logged and its tween ended.

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Object.h"
#include "platform/engine/EngineModule.h"
#include "platform/routine/Routine.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenCore.h"

namespace Engine {

class TweenPoolBase;
template <class Kind>
class TweenPool;

class World;

class TweenManager final : public EngineModule {
public:
    // The world's tweens, added to it on first use.
    static TweenManager& Of(World& world);

    TweenManager();
    ~TweenManager() override;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The world's tween phase.
    void Update(double deltaTime, double unscaledDeltaTime);
    void AfterUpdate(double deltaTime, double unscaledDeltaTime) override {
        Update(deltaTime, unscaledDeltaTime);
    }

    bool IsActive(Tween tween) const { return LiveSlot(tween) != nullptr; }
    void SetId(Tween tween, int id);
    void SetTarget(Tween tween, ObjectId target);
    void SetOnComplete(Tween tween, TweenCallback callback);
    void SetOnUpdate(Tween tween, TweenCallback callback);

    void Kill(Tween tween, bool complete);
    // Every active tween of the target, of the id, or all; returns how many were ended.
    int KillTarget(ObjectId target, bool complete);
    int KillId(int id, bool complete);
    int KillAll(bool complete);
    bool IsTweening(ObjectId target) const;
    int ActiveCount() const { return active_; }

private:
    template <class Kind>
    friend class TweenPool;
    // The pools, timing records, waiters and call helpers (tween/internal/TweenManagerAccess.h).
    friend class TweenManagerAccess;

    // The timing record of an active tween, or nullptr. Valid until tweens are next made or updated.
    TweenCore* CoreOf(Tween tween);
    // Sets the number of cycles of an active tween (-1 endless); false when it is not active.
    bool SetLoops(Tween tween, int32_t loops);

    // Wakes the routine (filed with RoutineScheduler::WaitSignal) when the tween ends. False when
    // the tween is not active.
    bool AddWaiter(Tween tween, RoutineHandle routine);

    // Typed access for the code that makes tweens.
    template <class Kind>
    TweenPool<Kind>& Pool();

    // Runs a user callable; a throw is logged and reported as false (the tween then ends).
    template <class F, class... A>
    bool CallLoggingThrows(const char* what, F& f, A&&... args) {
        try {
            f(std::forward<A>(args)...);
            return true;
        } catch (...) {
            LogThrow(what);
            return false;
        }
    }
    template <class T, class F>
    bool ReadLoggingThrows(const char* what, F& f, T& out) {
        try {
            out = f();
            return true;
        } catch (...) {
            LogThrow(what);
            return false;
        }
    }

    struct Slot {
        uint32_t generation = 1;
        uint32_t index = 0;  // in its pool; the next free slot while unused
        ObjectId target;
        int32_t waiters = -1;  // first node of the waiting routines
        int32_t id = 0;
        int32_t loops = 1;  // cycles in all; -1 endless (only a cycle's end asks)
        uint8_t pool = 0;
        bool live = false;
        bool hasId = false;
        bool completing = false;  // Complete() is applying the end value (its setter may ask again)
    };
    struct Callbacks {
        TweenCallback onComplete;
        TweenCallback onUpdate;
    };
    struct Waiter {
        RoutineHandle routine;
        int32_t next = -1;
    };
    enum class Select { Target, Id, All };

    const Slot* LiveSlot(Tween t) const {
        if (t.index_ == 0 || t.index_ >= slots_.size()) return nullptr;
        const Slot& s = slots_[t.index_];
        return s.live && s.generation == t.generation_ ? &s : nullptr;
    }
    TweenCore& CoreAt(uint32_t slot);
    Tween HandleOf(uint32_t slot) const { return {slot, slots_[slot].generation}; }

    // Used by the pools.
    uint32_t AllocateSlot(uint8_t pool, uint32_t index, ObjectId target);
    void MoveSlot(uint32_t slot, uint32_t index) { slots_[slot].index = index; }
    // Ends a tween: signals its waiters, runs OnComplete when asked, frees the slot.
    void End(uint32_t slot, bool runComplete);
    void FireUpdate(uint32_t slot);
    void Complete(uint32_t slot);
    int KillWhere(Select select, ObjectId target, int id, bool complete);
    void LogThrow(const char* what);

    static constexpr int kPoolCount = 10;
    std::array<std::unique_ptr<TweenPoolBase>, kPoolCount> pools_;
    std::vector<Slot> slots_;  // slot 0 unused: index 0 is the null handle
    std::vector<Callbacks> callbacks_;
    std::vector<Waiter> waiters_;
    std::vector<std::vector<Tween>> scratch_;  // per nesting depth of KillWhere
    uint32_t generationBase_;
    uint32_t freeSlot_ = 0;
    int32_t freeWaiter_ = -1;
    int active_ = 0;
    int killDepth_ = 0;
};

}  // namespace Engine
