#pragma once
// ContactTracker: works out, after each step, which pairs of colliders touch and how that differs
// from the step before: new trigger overlaps and new solid contacts (enter), and trigger overlaps
// that ended (exit). A pair is keyed by the two shapes' serials, so it is counted once however many
// contact points it has. A shape that leaves the simulation ends its pairs without an event.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/physics/ContactPoint.h"

class btDispatcher;
class btPersistentManifold;

namespace Engine {

class Collider;
class PhysicsShape;

class ContactTracker {
public:
    struct Event {
        enum class Kind { TriggerEnter, TriggerExit, CollisionEnter };
        Kind kind = Kind::TriggerEnter;
        Ref<Collider> a;
        Ref<Collider> b;
        // For collisions, seen from a: the points (without their collider pointers), the velocity of
        // b's side minus a's going into the step, and the impulse a received.
        std::vector<ContactPoint> contacts;
        Vector3 relativeVelocity;
        Vector3 impulse;
    };

    void Track(PhysicsShape* shape);
    void Forget(const PhysicsShape* shape);
    // Reads Bullet's contact manifolds after a step and appends what changed to `out`.
    void Update(btDispatcher& dispatcher, std::vector<Event>& out);
    // Pairs touching after the last step whose colliders are both still there.
    size_t PairCount() const;
    bool Touching(const PhysicsShape* a, const PhysicsShape* b) const;

private:
    // A pair seen for the first time in a manifold, with the shapes on the manifold's two sides.
    struct Candidate {
        uint64_t key;
        uint32_t order;
        const btPersistentManifold* manifold;
        PhysicsShape* shape0;
        PhysicsShape* shape1;
    };
    // Open-addressing set of pair keys (0 is never a key: serials start at 1).
    class KeySet {
    public:
        // Holds exactly the given keys (repeats once), also listed in `unique` in the order given.
        void Assign(const std::vector<uint64_t>& keys, std::vector<uint64_t>& unique);
        bool Contains(uint64_t key) const;

    private:
        std::vector<uint64_t> slots_;
        uint64_t mask_ = 0;
    };

    static uint64_t Key(uint32_t a, uint32_t b);
    static Event MakeEnter(const Candidate* first, const Candidate* last);
    // A pair that began touching in this step.
    void Consider(uint64_t key, const btPersistentManifold* m, PhysicsShape* s0, PhysicsShape* s1);

    std::unordered_map<uint32_t, PhysicsShape*> live_;
    std::vector<uint64_t> previous_;  // each pair once
    KeySet previousSet_;
    std::vector<uint64_t> current_;  // pairs touching in this step, repeats allowed
    std::vector<uint64_t> before_;
    std::vector<uint64_t> ended_;
    std::vector<Candidate> candidates_;
};

}  // namespace Engine
