#pragma once
// Event<Args...>: a multicast callback. Listeners are added and removed by the id that Add returns,
// or by (object, member function). Raising an event with no listener does nothing.
//
// While the event is being raised a listener may remove itself or others (they are skipped from then
// on) and may add listeners (they are called from the next raise on).

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

namespace Engine {

using ListenerId = uint64_t;

template <class... Args>
class Event {
public:
    ListenerId Add(std::function<void(Args...)> fn) {
        ListenerId id = ++lastId_;
        listeners_.push_back({id, nullptr, {}, std::move(fn)});
        ++live_;
        return id;
    }

    // Member-function listener; remove it with Remove(object, method).
    template <class T>
    ListenerId Add(T* object, void (T::*method)(Args...)) {
        ListenerId id = Add([object, method](Args... args) { (object->*method)(args...); });
        listeners_.back().owner = object;
        listeners_.back().method = KeyOf(method);
        return id;
    }

    void Remove(ListenerId id) {
        for (Entry& e : listeners_)
            if (e.id == id && !e.removed) {
                Drop(e);
                return;
            }
    }

    template <class T>
    void Remove(T* object, void (T::*method)(Args...)) {
        MethodKey key = KeyOf(method);
        for (Entry& e : listeners_)
            if (!e.removed && e.owner == object && e.method == key) {
                Drop(e);
                return;
            }
    }

    void Clear() {
        for (Entry& e : listeners_)
            Drop(e);
    }

    bool HasListeners() const { return live_ > 0; }
    size_t ListenerCount() const { return live_; }

    void Invoke(Args... args) {
        if (live_ == 0) return;
        // Balanced even when a listener throws, so removals are still compacted afterwards.
        struct Raising {
            Event& e;
            explicit Raising(Event& ev) : e(ev) { ++e.raising_; }
            ~Raising() {
                if (--e.raising_ == 0 && e.dirty_) e.Compact();
            }
        } raising(*this);
        size_t count = listeners_.size();  // listeners added while raising wait for the next raise
        for (size_t i = 0; i < count; ++i) {
            if (listeners_[i].removed) continue;
            // Copy: the listener may add to listeners_ and move the vector under us.
            std::function<void(Args...)> fn = listeners_[i].fn;
            fn(args...);
        }
    }
    void operator()(Args... args) { Invoke(args...); }

private:
    using MethodKey = std::array<unsigned char, 2 * sizeof(void*)>;
    struct Entry {
        ListenerId id;
        const void* owner;
        MethodKey method;
        std::function<void(Args...)> fn;
        bool removed = false;
    };

    template <class M>
    static MethodKey KeyOf(M method) {
        static_assert(sizeof(M) <= sizeof(MethodKey));
        MethodKey key{};
        std::memcpy(key.data(), &method, sizeof(M));
        return key;
    }

    void Drop(Entry& e) {
        if (e.removed) return;
        e.removed = true;
        --live_;
        if (raising_ > 0) {
            dirty_ = true;
        } else {
            Compact();
        }
    }

    void Compact() {
        std::erase_if(listeners_, [](const Entry& e) { return e.removed; });
        dirty_ = false;
    }

    std::vector<Entry> listeners_;
    ListenerId lastId_ = 0;
    size_t live_ = 0;
    int raising_ = 0;
    bool dirty_ = false;
};

}  // namespace Engine
