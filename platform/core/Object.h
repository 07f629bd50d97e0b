#pragma once
// Base of everything the engine owns and hands out by handle: scene objects, components and assets.
//
// Every Object gets an ObjectId when it is made: a slot index plus a generation. The slot's
// generation moves on when the object dies, so an old id (and every Ref<T> holding it) reads as
// null from then on. Index 0 is never used, so that a zeroed id is the null id.

#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

struct ObjectId {
    uint32_t index = 0;  // 0 is null
    uint32_t generation = 0;

    constexpr bool IsNull() const { return index == 0; }
    constexpr bool operator==(const ObjectId&) const = default;
};

class Object;

namespace ObjectTableDetail {
// The process-wide slot table behind ObjectId lookups, exposed only so that FromId can be inlined:
// it sits under every Ref<T> access and every transform tween step.
struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
    uint32_t nextFree = 0;
};
struct View {
    Slot* slots = nullptr;
    size_t count = 0;
};
extern View gView;  // refreshed whenever the table grows
}  // namespace ObjectTableDetail

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    ObjectId Id() const { return id_; }

    // The live object behind an id, or nullptr once it has been destroyed.
    static Object* FromId(ObjectId id) {
        const ObjectTableDetail::View& v = ObjectTableDetail::gView;
        if (id.index >= v.count) return nullptr;  // index 0 holds no object, so null ids end below
        const ObjectTableDetail::Slot& s = v.slots[id.index];
        return s.generation == id.generation ? s.object : nullptr;
    }
    // Number of live objects, for leak checks in tests.
    static size_t LiveCount();

protected:
    Object();

private:
    ObjectId id_;
};

}  // namespace Engine
