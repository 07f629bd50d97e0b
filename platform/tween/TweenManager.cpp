#include "platform/tween/TweenManager.h"

#include <exception>
#include <string>

#include "platform/core/Log.h"
#include "platform/engine/World.h"
#include "platform/routine/RoutineScheduler.h"
#include "platform/routine/internal/RoutineSchedulerAccess.h"
#include "platform/tween/JumpTweenKind.h"
#include "platform/tween/MoveTweenKind.h"
#include "platform/tween/PunchTweenKind.h"
#include "platform/tween/RotateTweenKind.h"
#include "platform/tween/ShakeTweenKind.h"
#include "platform/tween/TweenPool.h"
#include "platform/tween/ValueTweenKind.h"

namespace Engine {

namespace {

template <class Kind>
std::unique_ptr<TweenPoolBase> MakePool(TweenManager& m) {
    return std::make_unique<TweenPool<Kind>>(m);
}

}  // namespace

namespace {
// Each manager numbers its slots' generations from its own base, so a handle kept from an earlier
// world (a static, a test) reads as inactive in the next one instead of naming a stranger's tween.
uint32_t gNextGenerationBase = 1;
}  // namespace

TweenManager& TweenManager::Of(World& world) {
    if (auto* m = world.GetModule<TweenManager>()) return *m;
    return *static_cast<TweenManager*>(world.AddModule(std::make_unique<TweenManager>()));
}

TweenManager::TweenManager() : generationBase_(gNextGenerationBase) {
    gNextGenerationBase += 0x10000;
    if (gNextGenerationBase == 1) gNextGenerationBase = 0x10001;  // 0 is never a generation
    slots_.emplace_back();                                        // slot 0 stays unused: the null handle
    callbacks_.emplace_back();
    pools_[MoveTweenKind::kPool] = MakePool<MoveTweenKind>(*this);
    pools_[RotateTweenKind::kPool] = MakePool<RotateTweenKind>(*this);
    pools_[JumpTweenKind::kPool] = MakePool<JumpTweenKind>(*this);
    pools_[PunchTweenKind::kPool] = MakePool<PunchTweenKind>(*this);
    pools_[ShakeTweenKind::kPool] = MakePool<ShakeTweenKind>(*this);
    pools_[ValueTweenKind<float>::kPool] = MakePool<ValueTweenKind<float>>(*this);
    pools_[ValueTweenKind<int>::kPool] = MakePool<ValueTweenKind<int>>(*this);
    pools_[ValueTweenKind<Vector2>::kPool] = MakePool<ValueTweenKind<Vector2>>(*this);
    pools_[ValueTweenKind<Vector3>::kPool] = MakePool<ValueTweenKind<Vector3>>(*this);
    pools_[ValueTweenKind<Color>::kPool] = MakePool<ValueTweenKind<Color>>(*this);
    for (const auto& p : pools_)
        if (!p) std::terminate();  // a pool id without a pool: a build fault, caught by every test
}

TweenManager::~TweenManager() = default;

void TweenManager::Update(double deltaTime, double unscaledDeltaTime) {
    // Sizes first: what user code makes while one pool is walked must wait for the next frame in
    // every pool, including those walked later in this phase.
    std::array<size_t, kPoolCount> counts;
    for (size_t p = 0; p < pools_.size(); ++p)
        counts[p] = pools_[p]->Size();
    for (size_t p = 0; p < pools_.size(); ++p)
        pools_[p]->Update(deltaTime, unscaledDeltaTime, counts[p]);
}

TweenCore& TweenManager::CoreAt(uint32_t slot) {
    const Slot& s = slots_[slot];
    return pools_[s.pool]->Core(s.index);
}

TweenCore* TweenManager::CoreOf(Tween tween) {
    const Slot* s = LiveSlot(tween);
    return s ? &pools_[s->pool]->Core(s->index) : nullptr;
}

bool TweenManager::SetLoops(Tween tween, int32_t loops) {
    if (!LiveSlot(tween)) return false;
    slots_[tween.index_].loops = loops;
    return true;
}

uint32_t TweenManager::AllocateSlot(uint8_t pool, uint32_t index, ObjectId target) {
    uint32_t slot;
    if (freeSlot_ != 0) {
        slot = freeSlot_;
        freeSlot_ = slots_[slot].index;
    } else {
        slot = uint32_t(slots_.size());
        slots_.emplace_back().generation = generationBase_;
        callbacks_.emplace_back();
    }
    Slot& s = slots_[slot];
    s.index = index;
    s.pool = pool;
    s.target = target;
    s.waiters = -1;
    s.loops = 1;
    s.hasId = false;
    s.completing = false;
    s.live = true;
    ++active_;
    return slot;
}

void TweenManager::SetId(Tween tween, int id) {
    if (!LiveSlot(tween)) return;
    Slot& s = slots_[tween.index_];
    s.id = id;
    s.hasId = true;
}

void TweenManager::SetTarget(Tween tween, ObjectId target) {
    const Slot* s = LiveSlot(tween);
    if (!s) return;
    if (!pools_[s->pool]->TargetSettable()) {
        Log::Warning("Tween::SetTarget: a transform tween's target is its transform and cannot change");
        return;
    }
    if (TweenCore* c = CoreOf(tween)) {
        c->target = target;
        slots_[tween.index_].target = target;
    }
}

void TweenManager::SetOnComplete(Tween tween, TweenCallback callback) {
    TweenCore* c = CoreOf(tween);
    if (!c) return;
    callbacks_[tween.index_].onComplete = std::move(callback);
    if (callbacks_[tween.index_].onComplete)
        c->flags |= TweenFlag::HasComplete;
    else
        c->flags &= uint8_t(~TweenFlag::HasComplete);
}

void TweenManager::SetOnUpdate(Tween tween, TweenCallback callback) {
    TweenCore* c = CoreOf(tween);
    if (!c) return;
    callbacks_[tween.index_].onUpdate = std::move(callback);
    if (callbacks_[tween.index_].onUpdate)
        c->flags |= TweenFlag::HasUpdate;
    else
        c->flags &= uint8_t(~TweenFlag::HasUpdate);
}

bool TweenManager::AddWaiter(Tween tween, RoutineHandle routine) {
    if (!LiveSlot(tween)) return false;
    int32_t node;
    if (freeWaiter_ >= 0) {
        node = freeWaiter_;
        freeWaiter_ = waiters_[size_t(node)].next;
    } else {
        node = int32_t(waiters_.size());
        waiters_.emplace_back();
    }
    Slot& s = slots_[tween.index_];
    waiters_[size_t(node)] = {routine, s.waiters};
    s.waiters = node;
    return true;
}

void TweenManager::End(uint32_t slot, bool runComplete) {
    Slot& s = slots_[slot];
    if (!s.live) return;
    TweenCore& c = pools_[s.pool]->Core(s.index);
    c.flags |= TweenFlag::Dead;
    const bool hasComplete = runComplete && (c.flags & TweenFlag::HasComplete);
    s.live = false;
    if (++s.generation == 0) s.generation = 1;
    --active_;

    if (s.waiters >= 0) {
        RoutineScheduler* scheduler = RoutineScheduler::CurrentScheduler();
        for (int32_t n = s.waiters; n >= 0;) {
            Waiter& w = waiters_[size_t(n)];
            if (scheduler) RoutineSchedulerAccess::Signal(*scheduler, w.routine);
            int32_t next = w.next;
            w.next = freeWaiter_;
            freeWaiter_ = n;
            n = next;
        }
        s.waiters = -1;
    }

    // The callbacks leave the slot before anything runs: the slot is free for reuse from here on,
    // even while OnComplete runs (and makes new tweens).
    TweenCallback onComplete;
    if (hasComplete) onComplete = std::move(callbacks_[slot].onComplete);
    callbacks_[slot].onComplete.Reset();
    callbacks_[slot].onUpdate.Reset();
    s.target = {};
    s.index = freeSlot_;
    freeSlot_ = slot;

    if (onComplete) CallLoggingThrows("OnComplete", onComplete);
}

void TweenManager::FireUpdate(uint32_t slot) {
    // Run it from outside the table: it may end this tween (freeing the slot) or set a new callback.
    const uint32_t generation = slots_[slot].generation;
    TweenCallback callback = std::move(callbacks_[slot].onUpdate);
    if (!callback) return;
    CallLoggingThrows("OnUpdate", callback);
    const Slot& s = slots_[slot];
    if (s.live && s.generation == generation && !callbacks_[slot].onUpdate)
        callbacks_[slot].onUpdate = std::move(callback);
}

void TweenManager::Complete(uint32_t slot) {
    // Asked again from the setter this very completion calls: the outer call finishes the job.
    if (slots_[slot].completing) return;
    slots_[slot].completing = true;
    const uint32_t generation = slots_[slot].generation;
    auto same = [&] { return slots_[slot].live && slots_[slot].generation == generation; };
    if (pools_[slots_[slot].pool]->ApplyEnd(slots_[slot].index) && same()) {
        if (CoreAt(slot).flags & TweenFlag::HasUpdate) FireUpdate(slot);
        if (same()) End(slot, true);
    }
    // A tween that could not complete (it never started) may be asked again later.
    if (slots_[slot].generation == generation) slots_[slot].completing = false;
}

void TweenManager::Kill(Tween tween, bool complete) {
    if (!LiveSlot(tween)) return;
    if (complete)
        Complete(tween.index_);
    else
        End(tween.index_, false);
}

int TweenManager::KillWhere(Select select, ObjectId target, int id, bool complete) {
    // Collect first: completing runs user code, which may make or end tweens while we go. Each
    // nesting depth has its own list (by index: a nested call may grow the outer vector).
    const size_t depth = size_t(killDepth_++);
    if (depth >= scratch_.size()) scratch_.emplace_back();
    scratch_[depth].clear();
    for (uint32_t i = 1; i < slots_.size(); ++i) {
        const Slot& s = slots_[i];
        if (!s.live) continue;
        if (select == Select::All || (select == Select::Target && s.target == target) ||
            (select == Select::Id && s.hasId && s.id == id))
            scratch_[depth].push_back(HandleOf(i));
    }
    int count = 0;
    for (size_t k = 0; k < scratch_[depth].size(); ++k) {
        const Tween t = scratch_[depth][k];
        if (!LiveSlot(t)) continue;  // ended meanwhile by a callback
        ++count;
        if (complete)
            Complete(t.index_);
        else
            End(t.index_, false);
    }
    --killDepth_;
    return count;
}

int TweenManager::KillTarget(ObjectId target, bool complete) {
    if (target.IsNull()) return 0;
    return KillWhere(Select::Target, target, 0, complete);
}

int TweenManager::KillId(int id, bool complete) {
    return KillWhere(Select::Id, {}, id, complete);
}

int TweenManager::KillAll(bool complete) {
    return KillWhere(Select::All, {}, 0, complete);
}

bool TweenManager::IsTweening(ObjectId target) const {
    if (target.IsNull()) return false;
    for (size_t i = 1; i < slots_.size(); ++i)
        if (slots_[i].live && slots_[i].target == target) return true;
    return false;
}

void TweenManager::LogThrow(const char* what) {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("tween ") + what + " threw: " + e.what() + "; the tween is ended");
    } catch (...) {
        Log::Error(std::string("tween ") + what + " threw; the tween is ended");
    }
}

}  // namespace Engine
