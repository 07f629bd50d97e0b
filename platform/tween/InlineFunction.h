#pragma once
// InlineFunction<R(Args...)>: a move-only callable that keeps small callables (up to Capacity bytes,
// e.g. a lambda holding a few pointers or a std::string) inside itself, so that storing a tween's
// getter, setter or callback allocates nothing. Larger callables go to the heap.
//
// Unlike std::function it never copies, and calling an empty one is a bug (test it first).

#include <cstddef>
#include <cstring>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace Engine {

template <class Signature, size_t Capacity = 32>
class InlineFunction;

template <class R, class... Args, size_t Capacity>
class InlineFunction<R(Args...), Capacity> {
public:
    InlineFunction() noexcept = default;
    InlineFunction(std::nullptr_t) noexcept {}

    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, InlineFunction> &&
             std::is_invocable_r_v<R, std::decay_t<F>&, Args...>)
        InlineFunction(F&& f) {  // NOLINT: converting on purpose, lambdas pass straight in
        using D = std::decay_t<F>;
        if constexpr (std::is_pointer_v<D> || std::is_member_pointer_v<D>) {
            if (!f) return;  // a null function pointer makes an empty function
        }
        Emplace<D>(std::forward<F>(f));
    }

    InlineFunction(InlineFunction&& o) noexcept { MoveFrom(o); }
    InlineFunction& operator=(InlineFunction&& o) noexcept {
        if (this != &o) {
            Reset();
            MoveFrom(o);
        }
        return *this;
    }
    InlineFunction& operator=(std::nullptr_t) noexcept {
        Reset();
        return *this;
    }
    InlineFunction(const InlineFunction&) = delete;
    InlineFunction& operator=(const InlineFunction&) = delete;
    ~InlineFunction() { Reset(); }

    explicit operator bool() const noexcept { return table_ != nullptr; }
    R operator()(Args... args) { return table_->invoke(storage_, std::forward<Args>(args)...); }

    void Reset() noexcept {
        if (table_ && table_->destroy) table_->destroy(storage_);
        table_ = nullptr;
    }

private:
    // One table per stored type: a single pointer keeps the function at 40 bytes.
    struct Table {
        R (*invoke)(void*, Args...);
        void (*relocate)(void* to,
                         void* from) noexcept;  // move-construct at `to`, end `from`; null: copy bytes
        void (*destroy)(void* at) noexcept;     // null: nothing to do
    };

    template <class F>
    static constexpr bool kFitsInside =
        sizeof(F) <= Capacity && alignof(F) <= alignof(void*) && std::is_nothrow_move_constructible_v<F>;
    // Callables that can be moved by copying bytes and need no destructor.
    template <class F>
    static constexpr bool kTrivial =
        kFitsInside<F>&& std::is_trivially_copyable_v<F>&& std::is_trivially_destructible_v<F>;

    template <class F, class A>
    void Emplace(A&& a) {
        if constexpr (kFitsInside<F>) {
            ::new (static_cast<void*>(storage_)) F(std::forward<A>(a));
            static constexpr Table table{
                [](void* s, Args... args) -> R { return std::invoke(*static_cast<F*>(s), std::forward<Args>(args)...); },
                kTrivial<F> ? nullptr
                            : +[](void* to, void* from) noexcept {
                                  ::new (to) F(std::move(*static_cast<F*>(from)));
                                  static_cast<F*>(from)->~F();
                              },
                kTrivial<F> ? nullptr : +[](void* at) noexcept { static_cast<F*>(at)->~F(); }};
            table_ = &table;
        } else {
            F* p = new F(std::forward<A>(a));
            ::new (static_cast<void*>(storage_)) F*(p);
            static constexpr Table table{[](void* s, Args... args) -> R {
                                             return std::invoke(**static_cast<F**>(s),
                                                                std::forward<Args>(args)...);
                                         },
                                         nullptr,  // the pointer moves by copying its bytes
                                         [](void* at) noexcept { delete *static_cast<F**>(at); }};
            table_ = &table;
        }
    }

    void MoveFrom(InlineFunction& o) noexcept {
        if (!o.table_) return;
        if (o.table_->relocate)
            o.table_->relocate(storage_, o.storage_);
        else
            std::memcpy(storage_, o.storage_, Capacity);
        table_ = o.table_;
        o.table_ = nullptr;
    }

    const Table* table_ = nullptr;
    alignas(void*) unsigned char storage_[Capacity] = {};
};

}  // namespace Engine
