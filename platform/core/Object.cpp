#include "platform/core/Object.h"

#include <vector>

namespace Engine {

namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
    uint32_t nextFree = 0;
};

// One table for the whole process: ids stay unique across worlds, so a Ref kept in a static slot
// from an earlier world (or test) reads as null instead of aliasing a new object.
struct ObjectTable {
    std::vector<Slot> slots = std::vector<Slot>(1);  // slot 0 stays empty: the null id
    uint32_t freeHead = 0;
    size_t live = 0;

    ObjectId Add(Object* o) {
        uint32_t index;
        if (freeHead != 0) {
            index = freeHead;
            freeHead = slots[index].nextFree;
        } else {
            index = static_cast<uint32_t>(slots.size());
            slots.emplace_back();
        }
        slots[index].object = o;
        ++live;
        return {index, slots[index].generation};
    }

    void Remove(ObjectId id) {
        Slot& s = slots[id.index];
        s.object = nullptr;
        ++s.generation;
        if (s.generation == 0) s.generation = 1;
        s.nextFree = freeHead;
        freeHead = id.index;
        --live;
    }
};

// Never destroyed: objects held in other function statics (clip caches, singletons' slots) die
// after the table would have, and must still be able to give their slots back.
ObjectTable& Table() {
    static ObjectTable* table = new ObjectTable;
    return *table;
}

}  // namespace

Object::Object() : id_(Table().Add(this)) {}

Object::~Object() {
    Table().Remove(id_);
}

Object* Object::FromId(ObjectId id) {
    ObjectTable& t = Table();
    if (id.index == 0 || id.index >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[id.index];
    return s.generation == id.generation ? s.object : nullptr;
}

size_t Object::LiveCount() {
    return Table().live;
}

}  // namespace Engine
