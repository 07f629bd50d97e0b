#pragma once
// PrefetchTransform: asks the cache for a transform a few records before a tween writes it. Pools of
// transform tweens visit targets scattered over the heap; without this, each visit waits for memory.

#include <cstddef>

#include "platform/core/Object.h"
#include "platform/scene/Transform.h"

namespace Engine {

// Setting a position or a rotation touches the local values just past the component header and the
// dirty flags at the end of the object; asking for every line would only clog the memory queue.
// A prefetch never faults, so a pointer to a transform destroyed meanwhile does no harm here.
inline void PrefetchTransform(const Transform* t) {
    const char* p = reinterpret_cast<const char*>(t);
    __builtin_prefetch(p + 64, 1);
    __builtin_prefetch(p + sizeof(Transform) - 1, 1);
}

// The same from an id (a stale id finds nothing).
inline void PrefetchTransform(ObjectId id) {
    if (const Object* o = Object::FromId(id)) PrefetchTransform(static_cast<const Transform*>(o));
}

}  // namespace Engine
