#include "platform/routine/RoutineScheduler.h"

#include <algorithm>
#include <exception>

#include "platform/core/Log.h"
#include "platform/engine/World.h"
#include "platform/routine/internal/RoutineSchedulerAccess.h"
#include "platform/scene/GameObject.h"

namespace Engine {

namespace {

RoutineScheduler* SchedulerOrNull() {
    World* w = World::CurrentOrNull();
    return w ? &w->Routines() : nullptr;
}

RoutineState* Running(const char* what) {
    RoutineScheduler* s = SchedulerOrNull();
    RoutineState* st = s ? RoutineSchedulerAccess::Current(*s) : nullptr;
    if (!st)
        Log::Error(std::string(what) + " awaited outside a started routine; the routine will not resume");
    return st;
}

}  // namespace

// ---- awaiters -------------------------------------------------------------------------------------

void Routine::promise_type::unhandled_exception() noexcept {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("routine ended by an exception: ") + e.what());
    } catch (...) {
        Log::Error("routine ended by an unknown exception");
    }
}

bool Routine::await_suspend(std::coroutine_handle<>) {
    RoutineState* parent = Running("a nested routine");
    if (!parent) return false;
    return RoutineSchedulerAccess::StartChild(*SchedulerOrNull(), parent, Release());
}

bool Routine::await_suspend(Handle parent) {
    RoutineState* s = parent.promise().state;
    return RoutineSchedulerAccess::StartChild(*s->scheduler, s, Release());
}

bool RoutineHandle::IsRunning() const {
    RoutineScheduler* s = SchedulerOrNull();
    return s && s->IsRunning(*this);
}

bool RoutineHandle::await_suspend(std::coroutine_handle<>) {
    RoutineState* waiter = Running("a routine handle");
    return waiter && RoutineSchedulerAccess::Join(*SchedulerOrNull(), waiter, *this);
}

void NextFrame::await_suspend(std::coroutine_handle<>) const {
    if (RoutineState* s = Running("NextFrame")) RoutineSchedulerAccess::WaitNextFrame(*SchedulerOrNull(), s);
}
void WaitForSeconds::await_suspend(std::coroutine_handle<>) const {
    if (RoutineState* s = Running("WaitForSeconds"))
        RoutineSchedulerAccess::WaitGameTime(*SchedulerOrNull(), s, seconds);
}
void WaitForSecondsRealtime::await_suspend(std::coroutine_handle<>) const {
    if (RoutineState* s = Running("WaitForSecondsRealtime"))
        RoutineSchedulerAccess::WaitRealTime(*SchedulerOrNull(), s, seconds);
}
void WaitForEndOfFrame::await_suspend(std::coroutine_handle<>) const {
    if (RoutineState* s = Running("WaitForEndOfFrame"))
        RoutineSchedulerAccess::WaitEndOfFrame(*SchedulerOrNull(), s);
}
void WaitForFixedUpdate::await_suspend(std::coroutine_handle<>) const {
    if (RoutineState* s = Running("WaitForFixedUpdate"))
        RoutineSchedulerAccess::WaitFixedStep(*SchedulerOrNull(), s);
}
void WaitUntil::await_suspend(std::coroutine_handle<>) {
    if (RoutineState* s = Running("WaitUntil"))
        RoutineSchedulerAccess::WaitCondition(*SchedulerOrNull(), s, std::move(condition));
}
void WaitWhile::await_suspend(std::coroutine_handle<>) {
    if (RoutineState* s = Running("WaitWhile"))
        RoutineSchedulerAccess::WaitCondition(*SchedulerOrNull(), s,
                                              [c = std::move(condition)] { return !c(); });
}

// In a Routine the record is the promise's: the routine resumed now is always the one awaiting.
void NextFrame::await_suspend(Routine::Handle h) const {
    RoutineState* s = h.promise().state;
    RoutineSchedulerAccess::WaitNextFrame(*s->scheduler, s);
}
void WaitForSeconds::await_suspend(Routine::Handle h) const {
    RoutineState* s = h.promise().state;
    RoutineSchedulerAccess::WaitGameTime(*s->scheduler, s, seconds);
}
void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
    RoutineState* s = h.promise().state;
    RoutineSchedulerAccess::WaitRealTime(*s->scheduler, s, seconds);
}
void WaitForEndOfFrame::await_suspend(Routine::Handle h) const {
    RoutineState* s = h.promise().state;
    RoutineSchedulerAccess::WaitEndOfFrame(*s->scheduler, s);
}
void WaitForFixedUpdate::await_suspend(Routine::Handle h) const {
    RoutineState* s = h.promise().state;
    RoutineSchedulerAccess::WaitFixedStep(*s->scheduler, s);
}
void WaitUntil::await_suspend(Routine::Handle h) {
    RoutineState* s = h.promise().state;
    RoutineSchedulerAccess::WaitCondition(*s->scheduler, s, std::move(condition));
}
void WaitWhile::await_suspend(Routine::Handle h) {
    RoutineState* s = h.promise().state;
    RoutineSchedulerAccess::WaitCondition(*s->scheduler, s, [c = std::move(condition)] { return !c(); });
}

// ---- scheduler ------------------------------------------------------------------------------------
// The paths every routine takes (starting, filing, resuming, ending) are inlined into one another;
// everything rare is kept out of them.

RoutineScheduler::RoutineScheduler(const TimeState& time) : time_(time) {
    states_.emplace_back();  // index 0 is the null handle
}

RoutineScheduler::~RoutineScheduler() {
    StopAll();
}

RoutineHandle RoutineScheduler::HandleOf(const RoutineState* s) const {
    return {s->index, s->generation};
}

RoutineScheduler* RoutineScheduler::CurrentScheduler() {
    return SchedulerOrNull();
}

[[gnu::always_inline]] inline RoutineState* RoutineScheduler::Allocate() {
    if (free_.empty()) Grow();
    RoutineState* s = free_.back();
    free_.pop_back();
    s->live = true;
    ++live_;
    return s;
}

void RoutineScheduler::Grow() {
    // Records come in batches so that starting a routine rarely reaches the allocator; they are
    // handed out lowest index first.
    const auto first = uint32_t(states_.size());
    constexpr uint32_t kBatch = 64;
    for (uint32_t i = 0; i < kBatch; ++i) {
        states_.push_back(std::make_unique<RoutineState>());
        states_.back()->index = first + i;
        states_.back()->scheduler = this;
    }
    for (uint32_t i = kBatch; i-- > 0;)
        free_.push_back(states_[first + i].get());
}

void RoutineScheduler::Grow(std::vector<Entry>& list) {
    list.reserve(std::max<size_t>(64, list.capacity() * 2));
}

RoutineState* RoutineScheduler::Lookup(uint32_t index, uint32_t generation) const {
    if (index == 0 || index >= states_.size()) return nullptr;
    RoutineState* s = states_[index].get();
    return s->live && s->generation == generation ? s : nullptr;
}

RoutineState* RoutineScheduler::Live(const Entry& e) {
    RoutineState* s = e.state;
    return s->live && s->generation == e.generation && s->token == e.token ? s : nullptr;
}

RoutineState* RoutineScheduler::Live(const Timer& t) {
    RoutineState* s = t.state;
    return s->live && s->generation == t.generation && s->token == t.token ? s : nullptr;
}

RoutineScheduler::Entry RoutineScheduler::EntryOf(RoutineState* s) {
    ++s->token;
    return {s, s->generation, s->token};
}

bool RoutineScheduler::IsRunning(const RoutineHandle& h) const {
    return Lookup(h.index_, h.generation_) != nullptr;
}

[[gnu::always_inline]] inline void RoutineScheduler::LinkOwner(RoutineState* s, Component* owner) {
    s->owner = owner;
    if (!owner) return;
    s->nextOwned = owner->routines_;
    if (owner->routines_) owner->routines_->prevOwned = s;
    owner->routines_ = s;
}

[[gnu::always_inline]] inline void RoutineScheduler::UnlinkOwner(RoutineState* s) {
    if (!s->owner) return;
    if (s->prevOwned)
        s->prevOwned->nextOwned = s->nextOwned;
    else
        s->owner->routines_ = s->nextOwned;
    if (s->nextOwned) s->nextOwned->prevOwned = s->prevOwned;
    s->prevOwned = s->nextOwned = nullptr;
    s->owner = nullptr;
}

void RoutineScheduler::LinkSelf(RoutineState* s, Component* self) {
    // A component's routines on itself are covered by its owner list already.
    if (!self || self == s->owner) return;
    s->self = self;
    s->nextOnSelf = self->runningOn_;
    if (self->runningOn_) self->runningOn_->prevOnSelf = s;
    self->runningOn_ = s;
}

void RoutineScheduler::UnlinkSelf(RoutineState* s) {
    if (!s->self) return;
    if (s->prevOnSelf)
        s->prevOnSelf->nextOnSelf = s->nextOnSelf;
    else
        s->self->runningOn_ = s->nextOnSelf;
    if (s->nextOnSelf) s->nextOnSelf->prevOnSelf = s->prevOnSelf;
    s->prevOnSelf = s->nextOnSelf = nullptr;
    s->self = nullptr;
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    Component* self = h.promise().self;
    if ((owner && (!owner->GetGameObject()->ActiveInHierarchy() || owner->destroyed_)) ||
        (self && self->destroyed_))
        return Refuse(owner, h);
    RoutineState* s = Allocate();
    s->handle = h;
    h.promise().state = s;
    h.promise().ended = &s->ended;
    LinkOwner(s, owner);
    if (self) LinkSelf(s, self);
    const RoutineHandle handle = HandleOf(s);
    Resume(s);
    return handle;
}

RoutineHandle RoutineScheduler::Refuse(Component* owner, Routine::Handle h) {
    if (owner && !owner->GetGameObject()->ActiveInHierarchy()) {
        Log::Warning("StartRoutine on \"" + owner->Name() +
                     "\": its object is inactive, so the routine does not run");
    } else {
        // From OnDestroy on, a component's routines have been ended and it is about to be freed: one
        // started now would outlive it.
        Component* dying = owner && owner->destroyed_ ? owner : h.promise().self;
        Log::Warning("StartRoutine on \"" + dying->Name() +
                     "\": the component is being destroyed, so the routine does not run");
    }
    h.destroy();
    return {};
}

bool RoutineScheduler::StartChild(RoutineState* parent, Routine::Handle h) {
    if (!h) return false;
    if (Component* self = h.promise().self; self && self->destroyed_) {
        // Its component is going away: the parent goes on as if the nested routine had ended.
        h.destroy();
        return false;
    }
    RoutineState* s = Allocate();
    s->handle = h;
    h.promise().state = s;
    h.promise().ended = &s->ended;
    LinkOwner(s, parent->owner);
    LinkSelf(s, h.promise().self);
    RoutineHandle handle = HandleOf(s);
    // The parent stays filed as waiting on its child from now on, so that stopping the parent while
    // the child runs its first stretch takes the child with it.
    parent->wait = RoutineWait::Child;
    parent->child = s;
    s->parent = parent;
    Resume(s);
    // A parent stopped meanwhile must not run on past its co_await.
    if (IsRunning(handle) || parent->cancelRequested) return true;
    // Ended in one go (or was stopped): the parent simply goes on.
    parent->wait = RoutineWait::None;
    parent->child = nullptr;
    return false;
}

bool RoutineScheduler::Join(RoutineState* waiter, const RoutineHandle& target) {
    RoutineState* t = Lookup(target.index_, target.generation_);
    if (!t || t == waiter) return false;
    waiter->wait = RoutineWait::Signal;
    ++waiter->token;
    t->joiners.push_back(HandleOf(waiter));
    return true;
}

[[gnu::always_inline]] inline void RoutineScheduler::Resume(RoutineState* s) {
    RoutineState* previous = current_;
    current_ = s;
    s->running = true;
    s->wait = RoutineWait::None;
    const uint32_t generation = s->generation;
    s->handle.resume();
    // The state record outlives the resume: only Finish() releases it, and never while running.
    s->running = false;
    current_ = previous;
    if (!s->live || s->generation != generation) return;
    if (s->ended || s->cancelRequested) Finish(s);
}

[[gnu::always_inline]] inline void RoutineScheduler::Finish(RoutineState* s) {
    if (s->child || s->parent || s->self || !s->joiners.empty()) return FinishLinked(s);
    UnlinkOwner(s);
    Release(s);
}

// The record back on the free list, its frame destroyed.
[[gnu::always_inline]] inline void RoutineScheduler::Release(RoutineState* s) {
    // A body that ran to its end has freed its frame already.
    Routine::Handle h = s->ended ? Routine::Handle() : s->handle;
    s->handle = {};
    s->ended = false;
    if (s->condition) s->condition = nullptr;
    s->live = false;
    s->running = false;
    s->cancelRequested = false;
    s->wait = RoutineWait::None;
    if (++s->generation == 0) s->generation = 1;
    free_.push_back(s);
    --live_;
    if (h) h.destroy();
}

void RoutineScheduler::FinishLinked(RoutineState* s) {
    // Take a nested child down with its parent: it was part of the parent's work.
    if (RoutineState* child = s->child) {
        child->parent = nullptr;
        s->child = nullptr;
        Cancel(child);
    }
    RoutineState* parent = s->parent;
    std::vector<RoutineHandle> joiners = std::move(s->joiners);
    s->joiners.clear();
    UnlinkOwner(s);
    UnlinkSelf(s);
    s->parent = nullptr;
    Release(s);
    for (const RoutineHandle& j : joiners)
        Signal(j);
    if (parent && parent->live) {
        parent->child = nullptr;
        // The parent goes on from its co_await at once (it is not running: it is suspended in it).
        if (parent->wait == RoutineWait::Child && !parent->running) Resume(parent);
    }
}

void RoutineScheduler::Cancel(RoutineState* s) {
    if (!s || !s->live) return;
    if (s->running) {
        // Never destroy a frame that is executing: it ends when it next suspends.
        s->cancelRequested = true;
        return;
    }
    s->cancelRequested = true;
    if (RoutineState* parent = s->parent) {
        // Stopping a nested routine lets its parent continue, as if it had ended.
        s->parent = nullptr;
        parent->child = nullptr;
        Finish(s);
        if (parent->live && parent->wait == RoutineWait::Child && !parent->running) Resume(parent);
        return;
    }
    Finish(s);
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    Cancel(Lookup(handle.index_, handle.generation_));
}

void RoutineScheduler::Detach(RoutineState* s) {
    if (RoutineState* parent = s->parent) {
        if (parent->child == s) parent->child = nullptr;
        s->parent = nullptr;
    }
}

void RoutineScheduler::StopOwnedBy(Component* owner) {
    if (!owner) return;
    // Cancel may unlink several records (a parent takes its child along): restart from the head.
    while (RoutineState* s = owner->routines_) {
        if (s->running || s->cancelRequested) {
            // Running now (it stops itself at its next suspension): take it off the owner's list
            // so that the owner can go away.
            s->cancelRequested = true;
            UnlinkOwner(s);
            continue;
        }
        // The parent, if any, is owned by the same component and goes too. It lets go of this child
        // first: ending the child may start routines (a destructor in its frame) that take over its
        // record, which the parent must not end in turn.
        Detach(s);
        Cancel(s);
    }
}

void RoutineScheduler::StopRunningOn(Component* self) {
    if (!self) return;
    while (RoutineState* s = self->runningOn_) {
        if (s->running || s->cancelRequested) {
            s->cancelRequested = true;
            UnlinkSelf(s);
            continue;
        }
        // Of a nested chain on this component, end the outermost link: its inner ones go with it,
        // and the routine that awaits it (belonging elsewhere) goes on.
        RoutineState* top = s;
        while (top->parent && top->parent->self == self && !top->parent->running)
            top = top->parent;
        Cancel(top);
    }
}

void RoutineScheduler::StopAll() {
    for (size_t i = 1; i < states_.size(); ++i) {
        RoutineState* s = states_[i].get();
        if (s->live && !s->running) {
            Detach(s);
            Cancel(s);
        }
    }
}

void RoutineScheduler::WaitNextFrame(RoutineState* s) {
    s->wait = RoutineWait::NextFrame;
    // The list grows outside this path, so that filing is a few stores.
    if (nextFrame_.size() == nextFrame_.capacity()) Grow(nextFrame_);
    if (nextFrame_.size() >= nextFrame_.capacity()) __builtin_unreachable();
    // Written in place: a copy of a record assembled field by field just before costs a stall.
    Entry& e = nextFrame_.emplace_back();
    e.state = s;
    e.generation = s->generation;
    e.token = ++s->token;
    e.firstFrame = NextFrameNumber();
}

void RoutineScheduler::WaitGameTime(RoutineState* s, double seconds) {
    if (seconds <= 0) return WaitNextFrame(s);
    s->wait = RoutineWait::GameTime;
    Entry e = EntryOf(s);
    double now = time_.inFixedStep ? time_.fixedTime : time_.time;
    gameTimers_.push_back({now + seconds, e.state, e.generation, e.token});
    std::push_heap(gameTimers_.begin(), gameTimers_.end(), std::greater<>());
}

void RoutineScheduler::WaitRealTime(RoutineState* s, double seconds) {
    if (seconds <= 0) return WaitNextFrame(s);
    s->wait = RoutineWait::RealTime;
    Entry e = EntryOf(s);
    realTimers_.push_back({time_.unscaledTime + seconds, e.state, e.generation, e.token});
    std::push_heap(realTimers_.begin(), realTimers_.end(), std::greater<>());
}

void RoutineScheduler::WaitEndOfFrame(RoutineState* s) {
    s->wait = RoutineWait::EndOfFrame;
    endOfFrame_.push_back(EntryOf(s));
}

void RoutineScheduler::WaitFixedStep(RoutineState* s) {
    s->wait = RoutineWait::FixedStep;
    fixedStep_.push_back(EntryOf(s));
}

void RoutineScheduler::WaitCondition(RoutineState* s, std::function<bool()> condition) {
    s->wait = RoutineWait::Condition;
    s->condition = std::move(condition);
    Entry e = EntryOf(s);
    e.firstFrame = NextFrameNumber();
    conditions_.push_back(e);
}

RoutineHandle RoutineScheduler::WaitSignal(RoutineState* s) {
    s->wait = RoutineWait::Signal;
    ++s->token;
    return HandleOf(s);
}

void RoutineScheduler::Signal(const RoutineHandle& handle) {
    RoutineState* s = Lookup(handle.index_, handle.generation_);
    if (!s || s->wait != RoutineWait::Signal) return;
    signalled_.push_back(EntryOf(s));
}

void RoutineScheduler::ResumeList(std::vector<Entry>& list, RoutineWait kind) {
    // Routines filed again while the list is being worked go to the fresh list: the next pass.
    scratch_.clear();
    scratch_.swap(list);
    std::vector<Entry> work = std::move(scratch_);
    scratch_ = {};
    for (const Entry& e : work) {
        RoutineState* s = Live(e);
        if (!s || s->wait != kind || s->running) continue;
        if (e.firstFrame > time_.frameCount)
            list.push_back(e);  // filed during this frame's Update: it waits for the next frame
        else
            Resume(s);
    }
    if (list.empty()) {
        work.clear();
        list.swap(work);  // keep the capacity
    }
}

void RoutineScheduler::ResumeTimers(std::vector<Timer>& heap, double now, RoutineWait kind) {
    dueScratch_.clear();
    while (!heap.empty() && Time::Reached(now, heap.front().due)) {
        std::pop_heap(heap.begin(), heap.end(), std::greater<>());
        dueScratch_.push_back(heap.back());
        heap.pop_back();
    }
    if (dueScratch_.empty()) return;
    std::vector<Timer> due = std::move(dueScratch_);
    dueScratch_ = {};
    for (const Timer& t : due) {
        RoutineState* s = Live(t);
        if (s && s->wait == kind && !s->running) Resume(s);
    }
    due.clear();
    if (dueScratch_.capacity() < due.capacity()) dueScratch_.swap(due);
}

void RoutineScheduler::ResumeFixedStep() {
    ResumeList(fixedStep_, RoutineWait::FixedStep);
}

void RoutineScheduler::ResumeFrame() {
    ResumeList(nextFrame_, RoutineWait::NextFrame);
    ResumeTimers(gameTimers_, time_.time, RoutineWait::GameTime);
    ResumeTimers(realTimers_, time_.unscaledTime, RoutineWait::RealTime);
    if (!conditions_.empty()) {
        std::vector<Entry> work;
        work.swap(conditions_);
        for (const Entry& e : work) {
            RoutineState* s = Live(e);
            if (!s || s->wait != RoutineWait::Condition) continue;
            if (e.firstFrame > time_.frameCount) {
                conditions_.push_back(e);
                continue;
            }
            bool go = false;
            try {
                go = s->condition();
            } catch (const std::exception& ex) {
                Log::Error(std::string("routine condition threw: ") + ex.what());
                Cancel(s);
                continue;
            } catch (...) {
                Log::Error("routine condition threw");
                Cancel(s);
                continue;
            }
            // The condition may have stopped its own routine (or its owner's).
            if (!Live(e) || s->wait != RoutineWait::Condition) continue;
            if (go) {
                s->condition = nullptr;
                Resume(s);
            } else {
                conditions_.push_back(e);
            }
        }
    }
    ResumeSignalled();
}

void RoutineScheduler::ResumeSignalled() {
    while (!signalled_.empty()) {
        std::vector<Entry> work;
        work.swap(signalled_);
        for (const Entry& e : work) {
            RoutineState* s = Live(e);
            if (s && !s->running) Resume(s);
        }
    }
}

void RoutineScheduler::ResumeEndOfFrame() {
    ResumeList(endOfFrame_, RoutineWait::EndOfFrame);
}

}  // namespace Engine
