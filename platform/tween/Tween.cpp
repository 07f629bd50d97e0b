/*
 * Turns calls on a Tween handle into reads and writes of the current world's TweenManager. Timing
 * settings go straight into the tween's TweenCore, while ids, targets, callbacks and waiters go
 * through the manager, which keeps them per slot. The handle is looked up afresh on each call, so
 * a stale one finds no core and the call falls through to a neutral result. Setters return the
 * same handle, which lets them chain even after the tween has ended.
 */
#include "platform/tween/Tween.h"

#include "platform/core/Log.h"
#include "platform/engine/World.h"
#include "platform/routine/RoutineScheduler.h"
#include "platform/routine/internal/RoutineSchedulerAccess.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/internal/TweenManagerAccess.h"

namespace Engine {

namespace {

// Null without a current world. Otherwise Of() adds the manager on first use, so even a query can
// create it.
TweenManager* Manager() {
    World* w = World::CurrentOrNull();
    return w ? &TweenManager::Of(*w) : nullptr;
}

// Settings that decide how the tween starts mean nothing once it has.
bool BeforeStart(const TweenCore& c, const char* what) {
    // Begin has by then used these settings: a relative rotation, for instance, has already folded
    // its start into its end value.
    if (!(c.flags & TweenFlag::Started)) return true;
    Log::Warning(
        std::string("Tween::") + what +
        ": the tween has already started, so this is ignored (set it right where the tween is made)");
    return false;
}

// The complement is computed as an int, so the cast narrows the mask back to the flags' eight
// bits.
void SetFlag(TweenCore& c, uint8_t flag, bool on) {
    if (on)
        c.flags |= flag;
    else
        c.flags &= uint8_t(~flag);
}

}  // namespace

bool Tween::IsActive() const {
    TweenManager* m = Manager();
    return m && m->IsActive(*this);
}

// A tween still waiting out its delay counts as playing, since only the Paused flag is tested.
bool Tween::IsPlaying() const {
    TweenManager* m = Manager();
    TweenCore* c = m ? TweenManagerAccess::CoreOf(*m, *this) : nullptr;
    return c && !(c->flags & TweenFlag::Paused);
}

Tween Tween::SetEase(Ease ease) const {
    TweenManager* m = Manager();
    if (TweenCore* c = m ? TweenManagerAccess::CoreOf(*m, *this) : nullptr) c->ease = ease;
    return *this;
}

Tween Tween::SetDelay(float seconds) const {
    TweenManager* m = Manager();
    TweenCore* c = m ? TweenManagerAccess::CoreOf(*m, *this) : nullptr;
    // The delay is time below zero: 0.5 stores -0.5. Negative or NaN input stores 0, and a second
    // call replaces the first delay.
    if (c && BeforeStart(*c, "SetDelay")) c->elapsed = seconds > 0.0f ? -double(seconds) : 0.0;
    return *this;
}

Tween Tween::SetLoops(int count, LoopType type) const {
    TweenManager* m = Manager();
    if (TweenCore* c = m ? TweenManagerAccess::CoreOf(*m, *this) : nullptr) {
        // The count lives in the slot, the loop type in the core. -5 becomes -1 (endless), 0
        // becomes 1, 3 stays 3.
        TweenManagerAccess::SetLoops(*m, *this, count < 0 ? -1 : (count == 0 ? 1 : count));
        c->loopType = type;
    }
    return *this;
}

Tween Tween::SetRelative(bool relative) const {
    TweenManager* m = Manager();
    TweenCore* c = m ? TweenManagerAccess::CoreOf(*m, *this) : nullptr;
    if (c && BeforeStart(*c, "SetRelative")) SetFlag(*c, TweenFlag::Relative, relative);
    return *this;
}

Tween Tween::SetSpeedBased(bool speedBased) const {
    TweenManager* m = Manager();
    TweenCore* c = m ? TweenManagerAccess::CoreOf(*m, *this) : nullptr;
    if (c && BeforeStart(*c, "SetSpeedBased")) SetFlag(*c, TweenFlag::SpeedBased, speedBased);
    return *this;
}

Tween Tween::SetUnscaled(bool unscaled) const {
    TweenManager* m = Manager();
    if (TweenCore* c = m ? TweenManagerAccess::CoreOf(*m, *this) : nullptr)
        SetFlag(*c, TweenFlag::Unscaled, unscaled);
    return *this;
}

Tween Tween::SetId(int id) const {
    if (TweenManager* m = Manager()) m->SetId(*this, id);
    return *this;
}

// A null object clears the target. Kinds whose target is not settable keep theirs, and the manager
// logs a warning.
Tween Tween::SetTarget(Object* target) const {
    if (TweenManager* m = Manager()) m->SetTarget(*this, target ? target->Id() : ObjectId{});
    return *this;
}

Tween Tween::OnComplete(TweenCallback callback) const {
    if (TweenManager* m = Manager()) m->SetOnComplete(*this, std::move(callback));
    return *this;
}

// A callback set from inside the running one survives: the manager puts the old one back only if
// the place is still empty.
Tween Tween::OnUpdate(TweenCallback callback) const {
    if (TweenManager* m = Manager()) m->SetOnUpdate(*this, std::move(callback));
    return *this;
}

// Without complete, OnComplete is skipped but waiting routines are still signalled.
void Tween::Kill(bool complete) const {
    if (TweenManager* m = Manager()) m->Kill(*this, complete);
}

void Tween::Pause() const {
    TweenManager* m = Manager();
    if (TweenCore* c = m ? TweenManagerAccess::CoreOf(*m, *this) : nullptr) c->flags |= TweenFlag::Paused;
}

void Tween::Play() const {
    TweenManager* m = Manager();
    if (TweenCore* c = m ? TweenManagerAccess::CoreOf(*m, *this) : nullptr)
        c->flags &= uint8_t(~TweenFlag::Paused);
}

float Tween::Duration() const {
    TweenManager* m = Manager();
    TweenCore* c = m ? TweenManagerAccess::CoreOf(*m, *this) : nullptr;
    if (!c) return 0.0f;
    // The field still holds the speed here: 90 degrees per second would read as 90 seconds.
    if ((c->flags & TweenFlag::SpeedBased) && !(c->flags & TweenFlag::Started)) return 0.0f;
    return c->duration;
}

float Tween::Elapsed() const {
    TweenManager* m = Manager();
    TweenCore* c = m ? TweenManagerAccess::CoreOf(*m, *this) : nullptr;
    return c ? float(c->elapsed) : 0.0f;
}

// An ended tween reads as 0, so the count must be fetched while it is active.
int Tween::CompletedLoops() const {
    TweenManager* m = Manager();
    TweenCore* c = m ? TweenManagerAccess::CoreOf(*m, *this) : nullptr;
    return c ? c->cycle : 0;
}

// Returning false resumes the coroutine at once. The handle argument is unused because the
// scheduler knows which routine is running.
bool Tween::await_suspend(std::coroutine_handle<>) const {
    RoutineScheduler* s = RoutineScheduler::CurrentScheduler();
    RoutineState* state = s ? RoutineSchedulerAccess::Current(*s) : nullptr;
    if (!state) {
        Log::Error("a tween was awaited outside a started routine; it goes on without waiting");
        return false;
    }
    TweenManager* m = Manager();
    // Must precede the return below, where WaitSignal is evaluated before AddWaiter can reject an
    // ended tween.
    if (!m || !m->IsActive(*this)) return false;
    return TweenManagerAccess::AddWaiter(*m, *this, RoutineSchedulerAccess::WaitSignal(*s, state));
}

}  // namespace Engine
