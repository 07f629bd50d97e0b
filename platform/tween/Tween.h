#pragma once
// Tween: a handle on one running tween (slot + generation, like Ref<T>). It reads as inactive once
// the tween has ended: completed, killed, or quietly ended because its target was destroyed. A
// default-made handle names no tween; every call on an inactive handle does nothing.
//
// Settings chain and apply before the tween starts (it starts in the next tween phase of the frame):
//
//   Tweens::LocalMoveY(t, -1.0f, 0.5f).SetRelative().SetEase(Ease::InSine).SetLoops(-1, LoopType::Yoyo);
//
// A routine waits for a tween with `co_await tween` (or `co_await tween.WaitForCompletion()`); it
// goes on once the tween completes or is killed, right after the tween phase of that frame.

#include <coroutine>
#include <cstdint>

#include "platform/tween/Ease.h"
#include "platform/tween/InlineFunction.h"
#include "platform/tween/LoopType.h"

namespace Engine {

class Object;

using TweenCallback = InlineFunction<void()>;
template <class T>
using TweenGetter = InlineFunction<T()>;
template <class T>
using TweenSetter = InlineFunction<void(T)>;

class Tween {
public:
    Tween() = default;

    // Not yet ended (it may still be waiting for its start or its delay).
    bool IsActive() const;
    // Active and not paused.
    bool IsPlaying() const;
    explicit operator bool() const { return IsActive(); }
    bool operator==(const Tween&) const = default;

    // Default OutQuad (Linear for punches and shakes).
    Tween SetEase(Ease ease) const;
    // Seconds to wait before starting; the start value is read when the delay is over.
    Tween SetDelay(float seconds) const;
    // Cycles in all (-1: endless; 0 counts as 1).
    Tween SetLoops(int count, LoopType type = LoopType::Restart) const;
    // The end value becomes an offset from the start value.
    Tween SetRelative(bool relative = true) const;
    // The duration argument becomes a speed (units, degrees or value per second); the duration is
    // fixed when the tween starts, from the distance it then has to cover.
    Tween SetSpeedBased(bool speedBased = true) const;
    // Runs on unscaled (real) time: it moves while the time scale is 0.
    Tween SetUnscaled(bool unscaled = true) const;
    // A number for KillById.
    Tween SetId(int id) const;
    // The object whose destruction ends the tween quietly and that Tweens::Kill(target) finds.
    Tween SetTarget(Object* target) const;
    // Runs once when the tween completes (after its end value is applied); never when it is killed
    // without completing or its target dies.
    Tween OnComplete(TweenCallback callback) const;
    // Runs after every step, once the new value is applied.
    Tween OnUpdate(TweenCallback callback) const;

    // Ends the tween where it stands; with complete, jumps to its end value and completes it.
    void Kill(bool complete = false) const;
    // Jumps to the end value (of the last cycle; of the current one when endless) and completes.
    void Complete() const { Kill(true); }
    void Pause() const;
    void Play() const;

    // Seconds per cycle (of a speed-based tween: 0 until it has started).
    float Duration() const;
    // Seconds into the current cycle (negative while the delay runs).
    float Elapsed() const;
    int CompletedLoops() const;

    // co_await support.
    Tween WaitForCompletion() const { return *this; }
    bool await_ready() const noexcept { return !IsActive(); }
    bool await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}

private:
    friend class TweenManager;
    Tween(uint32_t index, uint32_t generation) : index_(index), generation_(generation) {}
    uint32_t index_ = 0;  // 0 is never a slot: a zeroed handle is the null handle
    uint32_t generation_ = 0;
};

}  // namespace Engine
