#pragma once
// Ref<T>: a handle on an engine Object that reads as null once the object is destroyed.
//
// Test it explicitly (`if (ref)`), never by comparing raw pointers: a destroyed object's memory may
// be reused, its handle's generation is not.

#include <cstddef>
#include <type_traits>

#include "platform/core/Object.h"

namespace Engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : id_(object ? static_cast<const Object*>(object)->Id() : ObjectId{}) {}
    template <class U>
    requires std::is_base_of_v<T, U> Ref(const Ref<U>& other) : id_(other.Id()) {}

    // The target, or nullptr when unset or destroyed.
    T* Get() const { return static_cast<T*>(Object::FromId(id_)); }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }

    ObjectId Id() const { return id_; }
    // Same target (or both unset); a destroyed target still equals its own old handle.
    bool operator==(const Ref& other) const { return id_ == other.id_; }

    // The same target seen as a U, or null when it is no U.
    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(Get()));
    }

    // Rebuilds a handle from a stored id (scene loading, handle tables).
    static Ref FromId(ObjectId id) {
        Ref r;
        r.id_ = id;
        return r;
    }

private:
    ObjectId id_;
};

}  // namespace Engine
