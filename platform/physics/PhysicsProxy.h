#pragma once
// PhysicsProxy: what the pair filter and the queries know of a collision object this engine puts
// into Bullet. Every such object carries one as its user pointer.

#include <cstdint>

namespace Engine {

class PhysicsBody;

struct PhysicsProxy {
    enum class Kind : uint8_t { Dynamic, Kinematic, Static, Trigger };

    Kind kind = Kind::Static;
    uint32_t layerBits = 0;     // layers of the colliders in the object; 0 pairs with nothing
    uint32_t collidesWith = 0;  // layers that at least one of them collides with
    // The body the object belongs to (a body itself, or a trigger attached to it): the colliders of
    // one body never meet each other.
    const PhysicsBody* owner = nullptr;

    bool Moves() const { return kind == Kind::Dynamic; }

    // Whether two objects are worth a contact pair: their layers meet, they are not parts of one
    // body, and either something in them moves under physics or one of them is a trigger (static
    // and kinematic solids pass through each other without noticing).
    static bool Pairs(const PhysicsProxy& a, const PhysicsProxy& b) {
        if (a.owner && a.owner == b.owner) return false;
        if ((a.layerBits & b.collidesWith) == 0) return false;
        if (a.kind == Kind::Trigger || b.kind == Kind::Trigger) return true;
        return a.Moves() || b.Moves();
    }
};

}  // namespace Engine
