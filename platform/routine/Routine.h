#pragma once
// Timed routines as C++20 coroutines.
//
//   Routine GameManager::EnableUi() {
//       co_await WaitForSecondsRealtime(5);
//       youWinImage->SetActive(true);
//   }
//   StartRoutine(EnableUi());
//
// A Routine does nothing until a component starts it; then it runs at once up to its first
// co_await. It belongs to that component and ends when the component's object is destroyed or
// deactivated, or when StopRoutine is called with its handle. `co_await OtherRoutine()` runs the
// other routine nested and continues when it ends. Frames come from FramePool.
//
// A routine that is a member function of a component (`panel->Show()` awaited by another
// component's routine, or started by another component) also ends when that component is
// destroyed, since its code works on the component's fields: a nested one then lets the routine
// that awaits it go on, as if it had ended. Deactivating that component's object does not stop it.
//
// Awaitables: NextFrame, WaitForSeconds (game time), WaitForSecondsRealtime, WaitForEndOfFrame,
// WaitForFixedUpdate, WaitUntil / WaitWhile (a condition checked each frame), a Routine, a
// RoutineHandle, and a tween's completion (see Tween.h).

#include <coroutine>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

#include "platform/routine/FramePool.h"

namespace Engine {

struct RoutineState;
class RoutineScheduler;
class Component;

namespace RoutineDetail {
// g++ 12 hands a member coroutine's object to the promise as a reference to a reference: strip
// twice. The tests are implicit conversions (upcasts only: never from void* or a base such as
// Object), tried as calls, so that an incomplete type (a coroutine lambda's closure, seen from its
// own body) reads as "not a component" instead of failing to compile.
template <class T>
using Bare = std::remove_cvref_t<std::remove_cvref_t<T>>;
void TakesComponent(const Component*);  // never defined: only named in the tests below
template <class T>
concept ComponentObject = requires(Bare<T>* p) {
    TakesComponent(p);
};
template <class T>
concept ComponentPointer = std::is_pointer_v<Bare<T>> && requires(Bare<T> p) {
    TakesComponent(p);
};
}  // namespace RoutineDetail

// Names a started routine; stays valid (and reads as not running) after the routine ends.
class RoutineHandle {
public:
    RoutineHandle() = default;
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
    bool operator==(const RoutineHandle&) const = default;

    // co_await handle: wait until that routine ends.
    bool await_ready() const noexcept { return !IsRunning(); }
    bool await_suspend(std::coroutine_handle<> h);
    void await_resume() const noexcept {}

private:
    friend class RoutineScheduler;
    RoutineHandle(uint32_t index, uint32_t generation) : index_(index), generation_(generation) {}
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        // The component whose member function the routine is (or, for a free function, the
        // component its first argument names), whose destruction ends it.
        Component* self = nullptr;
        // Set when the body has run to its end: the frame then frees itself, and the scheduler, told
        // through this flag of its record, only files the routine as ended.
        bool* ended = nullptr;

        promise_type() = default;
        template <class C, class... A>
        requires RoutineDetail::ComponentObject<C>
        explicit promise_type(C& object, A&...)
            : self(const_cast<Component*>(static_cast<const Component*>(&object))) {}
        template <class C, class... A>
        requires RoutineDetail::ComponentPointer<C>
        explicit promise_type(C& object, A&...)
            : self(const_cast<Component*>(static_cast<const Component*>(object))) {}

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_never final_suspend() noexcept {
            if (ended) *ended = true;
            return {};
        }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;

        static void* operator new(size_t size) { return FramePool::Allocate(size); }
        static void operator delete(void* p, size_t size) { FramePool::Free(p, size); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    // co_await routine: run it nested, continue when it ends.
    bool await_ready() const noexcept { return !handle_; }
    bool await_suspend(std::coroutine_handle<> parent);
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}

    // Gives the frame to the scheduler.
    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle h) : handle_(h) {}
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// Wait kinds. Each awaiter suspends the running routine and files it with the current scheduler.
// Awaited in a Routine, an awaiter finds the routine's record through its promise; the forms taking
// any coroutine handle look up the routine being resumed, and report an await outside routines.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitForSeconds {
    explicit WaitForSeconds(double s) : seconds(s) {}
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(double s) : seconds(s) {}
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitForFixedUpdate {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Continues once the condition holds (checked now, then once a frame after Update).
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(std::coroutine_handle<> h);
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

// Continues once the condition stops holding.
struct WaitWhile {
    explicit WaitWhile(std::function<bool()> c) : condition(std::move(c)) {}
    std::function<bool()> condition;
    bool await_ready() const { return !condition(); }
    void await_suspend(std::coroutine_handle<> h);
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

}  // namespace Engine
