#pragma once
// TweenPool<Kind>: the records of one kind of tween and the per-frame walk over them.
//
// A Kind supplies the record (a TweenCore named `core` first, then its own plain fields), optionally
// a `Cold` record of what the walk seldom needs (kept in a parallel array so that the hot records
// stay small), and three functions:
//   bool  Begin(Record&, Cold&, TweenManager&)
//                             reads the start value (relative end values are resolved here); false
//                             when the target is gone
//   float Distance(const Record&)
//                             what a speed-based tween has to cover
//   bool  Apply(Record&, Cold&, float progress, float time, int cycle, TweenManager&)
//                             writes the value at `progress` (the eased time, plus the completed
//                             cycles for incremental loops) and linear `time` in [0, 1]; false when
//                             the target is gone
// It may add `Prefetch(const Record&)`, which starts loading what Apply will touch (the walk calls it
// a few records ahead, hiding the cache misses of targets spread over the heap). And it names the
// constants `kPool` (its pool number), `kIncremental` (whether incremental loops carry the change
// on; else they restart) and `kTargetSettable` (value tweens: the target may be any object).
//
// The walk keeps the records in creation order (the later of two tweens on one value writes last)
// and squeezes ended ones out as it goes. Records live in a ChunkedArray, so user code that runs
// from inside a record (setter, getter) may make new tweens of the same kind meanwhile.

#include <algorithm>
#include <cstdint>
#include <string>
#include <type_traits>

#include "platform/core/Log.h"
#include "platform/time/Time.h"
#include "platform/tween/ChunkedArray.h"
#include "platform/tween/Easing.h"
#include "platform/tween/TweenCore.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/TweenPoolBase.h"

namespace Engine {

namespace TweenPoolDetail {
struct NoCold {};
template <class Kind>
struct ColdOf {
    using type = NoCold;
};
template <class Kind>
requires requires {
    typename Kind::Cold;
}
struct ColdOf<Kind> {
    using type = typename Kind::Cold;
};
}  // namespace TweenPoolDetail

template <class Kind>
class TweenPool final : public TweenPoolBase {
public:
    using Record = typename Kind::Record;
    using Cold = typename TweenPoolDetail::ColdOf<Kind>::type;

    explicit TweenPool(TweenManager& manager) : manager_(manager) {}

    Tween Add(Record&& r, Cold&& cold = {}) {
        const uint32_t index = uint32_t(records_.Size());
        const uint32_t slot = manager_.AllocateSlot(Kind::kPool, index, r.core.target);
        records_.PushBack(std::move(r));
        slots_.PushBack(uint32_t(slot));
        if constexpr (kHasCold) cold_.PushBack(std::move(cold));
        return manager_.HandleOf(slot);
    }

    // The same, with the record filled in place by fill(Record&): a record built on the stack and
    // copied in is read back wide right after its narrow field writes, which stalls the copy.
    template <class Fill>
    Tween Emplace(Fill&& fill) {
        const uint32_t index = uint32_t(records_.Size());
        Record& r = records_.EmplaceBack();
        fill(r);
        const uint32_t slot = manager_.AllocateSlot(Kind::kPool, index, r.core.target);
        slots_.PushBack(uint32_t(slot));
        if constexpr (kHasCold) cold_.PushBack(Cold{});
        return manager_.HandleOf(slot);
    }

    TweenCore& Core(uint32_t index) override { return records_[index].core; }
    size_t Size() const override { return records_.Size(); }
    bool TargetSettable() const override { return Kind::kTargetSettable; }

    void Update(double deltaTime, double unscaledDeltaTime, size_t count) override {
        // Both clocks running is the usual frame: that walk need not test for a frozen clock.
        if (deltaTime > 0.0 && unscaledDeltaTime > 0.0)
            Walk<true>(deltaTime, unscaledDeltaTime, count);
        else
            Walk<false>(deltaTime, unscaledDeltaTime, count);
    }

    bool ApplyEnd(uint32_t index) override {
        Record& r = records_[index];
        TweenCore& c = r.core;
        if (c.flags & TweenFlag::Dead) return false;
        if (!(c.flags & TweenFlag::Started) && !Start(r, index)) return false;
        const int32_t loops = manager_.slots_[slots_[index]].loops;
        if (loops >= 0) c.cycle = std::max(loops, 1) - 1;
        c.elapsed = c.duration;
        float time, progress;
        Progress(c, true, time, progress);
        if (!Kind::Apply(r, ColdAt(index), progress, time, c.cycle, manager_)) {
            if (!(c.flags & TweenFlag::Dead)) manager_.End(slots_[index], false);
            return false;
        }
        return !(c.flags & TweenFlag::Dead);
    }

private:
    static constexpr size_t kChunk = ChunkedArray<Record>::kChunkSize;
    // Targets a few records ahead are asked for early; the records themselves stream in order and
    // the hardware prefetcher keeps up with them.
    static constexpr size_t kPrefetchAhead = 8;
    static constexpr bool kPrefetchTargets = requires(const Record& x) { Kind::Prefetch(x); };
    static constexpr bool kHasCold = !std::is_same_v<Cold, TweenPoolDetail::NoCold>;

    Cold& ColdAt(size_t i) {
        if constexpr (kHasCold)
            return cold_[i];
        else
            return noCold_;
    }

    void Move(size_t from, size_t to) {
        records_[to] = std::move(records_[from]);
        slots_[to] = slots_[from];
        if constexpr (kHasCold) cold_[to] = std::move(cold_[from]);
        manager_.MoveSlot(slots_[to], uint32_t(to));
    }

    bool Start(Record& r, size_t i) {
        TweenCore& c = r.core;
        c.flags |= TweenFlag::Started;
        if (!Kind::Begin(r, ColdAt(i), manager_)) {
            if (!(c.flags & TweenFlag::Dead)) manager_.End(slots_[i], false);
            return false;
        }
        if (c.flags & TweenFlag::Dead) return false;  // its getter ended it
        if (c.flags & TweenFlag::SpeedBased) {
            const float speed = c.duration;
            if (speed > 0.0f) {
                c.duration = Kind::Distance(r) / speed;
            } else {
                Log::Warning("speed-based tween with a speed of " + std::to_string(speed) +
                             ": it completes at once (give a speed above 0)");
                c.duration = 0.0f;
            }
        }
        c.rate = c.duration > 0.0f ? 1.0f / c.duration : 0.0f;
        return true;
    }

    // A cycle ends once its clock is within the engine's one tolerance of its duration (Time.h).
    [[gnu::always_inline]] static bool CycleRunning(const TweenCore& c) {
        return c.elapsed < double(c.duration) - Time::kTolerance;
    }

    // Moves the clock past finished cycles (of `loops` in all; -1 endless); true when the last one
    // is done.
    static bool Advance(TweenCore& c, int32_t loops) {
        const double d = c.duration;
        if (d <= 0.0) {
            if (loops < 0) {
                ++c.cycle;
                c.elapsed = 0.0;
                return false;
            }
            c.cycle = std::max(loops, 1) - 1;
            c.elapsed = 0.0;
            return true;
        }
        while (!CycleRunning(c)) {
            if (loops >= 0 && c.cycle + 1 >= loops) {
                c.elapsed = d;
                return true;
            }
            c.elapsed = std::max(c.elapsed - d, 0.0);
            ++c.cycle;
        }
        return false;
    }

    // Linear time into the cycle, in [0, 1).
    [[gnu::always_inline]] static float CycleTime(const TweenCore& c) { return float(c.elapsed) * c.rate; }

    [[gnu::always_inline]] static void Progress(const TweenCore& c, bool finished, float& time,
                                                float& progress) {
        float t = finished || c.rate == 0.0f ? 1.0f : std::max(CycleTime(c), 0.0f);
        if (c.loopType == LoopType::Yoyo && (c.cycle & 1)) t = 1.0f - t;  // the cycle played backwards
        time = t;
        progress = Easing::Evaluate(c.ease, t);
        if constexpr (Kind::kIncremental)
            if (c.loopType == LoopType::Incremental) progress += float(c.cycle);
    }

    template <bool kClocksRun>
    void Walk(double deltaTime, double unscaledDeltaTime, size_t count) {
        const size_t n = std::min(count, records_.Size());
        size_t w = 0;
        for (size_t first = 0; first < n; first += kChunk) {
            Record* chunk = records_.Chunk(first / kChunk);
            const size_t last = std::min(n, first + kChunk);
            for (size_t i = first; i < last; ++i) {
                if constexpr (kPrefetchTargets)
                    if (i + kPrefetchAhead < n) Kind::Prefetch(records_[i + kPrefetchAhead]);
                Record& r = chunk[i - first];
                const uint8_t flags = r.core.flags;
                if (!(flags & (TweenFlag::Dead | TweenFlag::Paused)))
                    Step<kClocksRun>(r, i, flags, deltaTime, unscaledDeltaTime);
                if (r.core.flags & TweenFlag::Dead) continue;
                if (i != w) Move(i, w);
                ++w;
            }
        }
        // Tweens made by user code during the tween phase: they start next frame.
        for (size_t i = n; i < records_.Size(); ++i)
            if (!(records_[i].core.flags & TweenFlag::Dead)) {
                if (i != w) Move(i, w);
                ++w;
            }
        records_.Truncate(w);
        slots_.Truncate(w);
        if constexpr (kHasCold) cold_.Truncate(w);
    }

    // One frame of one tween that is neither dead nor paused (its flags as the walk read them). The
    // common case (running, inside its cycle) stays inline and short; delays, starts and cycle ends
    // go the long way.
    template <bool kClocksRun>
    [[gnu::always_inline]] void Step(Record& r, size_t i, uint8_t flags, double deltaTime,
                                     double unscaledDeltaTime) {
        TweenCore& c = r.core;
        const double dt = (flags & TweenFlag::Unscaled) ? unscaledDeltaTime : deltaTime;
        if constexpr (!kClocksRun)
            if (!(dt > 0.0)) return;  // frozen: not even the start value is read
        c.elapsed += dt;
        if (!(flags & TweenFlag::Started) || !CycleRunning(c)) return StepSlow(r, i);
        float t = CycleTime(c);
        if (c.loopType == LoopType::Yoyo && (c.cycle & 1)) t = 1.0f - t;  // the cycle played backwards
        float progress = Easing::Evaluate(c.ease, t);
        if constexpr (Kind::kIncremental)
            if (c.loopType == LoopType::Incremental) progress += float(c.cycle);
        if (!Kind::Apply(r, ColdAt(i), progress, t, c.cycle, manager_)) return EndQuietly(c, i);
        // User code may have ended this tween (its slot may serve another by now): test Dead too.
        if ((c.flags & (TweenFlag::HasUpdate | TweenFlag::Dead)) == TweenFlag::HasUpdate) FireUpdate(i);
    }

    // Out of line, so that the walk keeps no slot bookkeeping live across the setter call.
    [[gnu::noinline]] void FireUpdate(size_t i) { manager_.FireUpdate(slots_[i]); }
    [[gnu::noinline]] void EndQuietly(const TweenCore& c, size_t i) {
        if (!(c.flags & TweenFlag::Dead)) manager_.End(slots_[i], false);
    }

    // The rest of a step, once `elapsed` has moved on: delay, start, cycle ends and completion.
    [[gnu::noinline]] void StepSlow(Record& r, size_t i) {
        TweenCore& c = r.core;
        if (!Time::Reached(c.elapsed, 0.0)) return;  // still in its delay
        if (!(c.flags & TweenFlag::Started) && !Start(r, i)) return;
        const bool finished = Advance(c, manager_.slots_[slots_[i]].loops);
        float time, progress;
        Progress(c, finished, time, progress);
        if (!Kind::Apply(r, ColdAt(i), progress, time, c.cycle, manager_)) {
            if (!(c.flags & TweenFlag::Dead)) manager_.End(slots_[i], false);
            return;
        }
        if ((c.flags & (TweenFlag::HasUpdate | TweenFlag::Dead)) == TweenFlag::HasUpdate)
            manager_.FireUpdate(slots_[i]);
        if (finished && !(c.flags & TweenFlag::Dead)) manager_.End(slots_[i], true);
    }

    TweenManager& manager_;
    ChunkedArray<Record> records_;
    ChunkedArray<uint32_t> slots_;  // the handle slot of each record (read only when it moves or ends)
    ChunkedArray<Cold> cold_;       // parallel to records_ (empty when the kind has no Cold)
    [[no_unique_address]] Cold noCold_;
};

template <class Kind>
TweenPool<Kind>& TweenManager::Pool() {
    return static_cast<TweenPool<Kind>&>(*pools_[Kind::kPool]);
}

}  // namespace Engine
