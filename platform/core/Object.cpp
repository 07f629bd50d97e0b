#include "platform/core/Object.h"

#include <vector>

namespace Engine {

namespace ObjectTableDetail {
View gView;
}  // namespace ObjectTableDetail

namespace {

using ObjectTableDetail::Slot;

// One table for the whole process: ids stay unique across worlds, so a Ref kept in a static slot
// from an earlier world (or test) reads as null instead of aliasing a new object.
struct ObjectTable {
    std::vector<Slot> slots = std::vector<Slot>(1);  // slot 0 stays empty: the null id
    uint32_t freeHead = 0;
    size_t live = 0;

    ObjectTable() { ObjectTableDetail::gView = {slots.data(), slots.size()}; }

    ObjectId Add(Object* o) {
        uint32_t index;
        if (freeHead != 0) {
            index = freeHead;
            freeHead = slots[index].nextFree;
        } else {
            index = static_cast<uint32_t>(slots.size());
            slots.emplace_back();
            ObjectTableDetail::gView = {slots.data(), slots.size()};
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

size_t Object::LiveCount() {
    return Table().live;
}

}  // namespace Engine
