#include "platform/physics/ContactTracker.h"

#include <BulletCollision/BroadphaseCollision/btDispatcher.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include <algorithm>

#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsShape.h"

namespace Engine {

namespace {

// Solid contacts count as begun once the surfaces are this close (Bullet keeps points a little
// before they touch), or once the solver had to push them apart, which it does in the step a fast
// body arrives; trigger overlaps once they actually overlap. A pair that has begun lasts as long as
// Bullet keeps any point for it.
constexpr float kSolidTouch = 0.005f;

bool SolidTouch(const btManifoldPoint& p) {
    return p.getDistance() <= kSolidTouch || p.getAppliedImpulse() > 0;
}

Vector3 StepVelocity(const PhysicsShape* s) {
    return s->body ? s->body->stepVelocity : Vector3::zero();
}

}  // namespace

uint64_t ContactTracker::Key(uint32_t a, uint32_t b) {
    return (uint64_t(std::min(a, b)) << 32) | std::max(a, b);
}

void ContactTracker::KeySet::Assign(const std::vector<uint64_t>& keys, std::vector<uint64_t>& unique) {
    size_t capacity = 16;
    while (capacity < keys.size() * 2)
        capacity *= 2;
    slots_.assign(capacity, 0);
    mask_ = capacity - 1;
    unique.clear();
    for (uint64_t key : keys) {
        uint64_t i = (key * 0x9E3779B97F4A7C15ull) >> 20 & mask_;
        while (slots_[i] != 0 && slots_[i] != key)
            i = (i + 1) & mask_;
        if (slots_[i] == key) continue;
        slots_[i] = key;
        unique.push_back(key);
    }
}

bool ContactTracker::KeySet::Contains(uint64_t key) const {
    if (slots_.empty()) return false;
    for (uint64_t i = (key * 0x9E3779B97F4A7C15ull) >> 20 & mask_;; i = (i + 1) & mask_) {
        if (slots_[i] == key) return true;
        if (slots_[i] == 0) return false;
    }
}

void ContactTracker::Track(PhysicsShape* shape) {
    live_[shape->serial] = shape;
}

void ContactTracker::Forget(const PhysicsShape* shape) {
    // Pairs naming it are dropped at the next update, quietly, because it is no longer live.
    live_.erase(shape->serial);
}

size_t ContactTracker::PairCount() const {
    size_t n = 0;
    for (uint64_t key : previous_)
        n += live_.count(uint32_t(key >> 32)) && live_.count(uint32_t(key));
    return n;
}

bool ContactTracker::Touching(const PhysicsShape* a, const PhysicsShape* b) const {
    return previousSet_.Contains(Key(a->serial, b->serial));
}

ContactTracker::Event ContactTracker::MakeEnter(const Candidate* first, const Candidate* last) {
    PhysicsShape* a = first->shape0->serial < first->shape1->serial ? first->shape0 : first->shape1;
    PhysicsShape* b = a == first->shape0 ? first->shape1 : first->shape0;
    Event e;
    e.a = a->collider;
    e.b = b->collider;
    if (a->trigger || b->trigger) {
        e.kind = Event::Kind::TriggerEnter;
        return e;
    }
    e.kind = Event::Kind::CollisionEnter;
    e.relativeVelocity = StepVelocity(b) - StepVelocity(a);
    btVector3 impulse(0, 0, 0);
    for (const Candidate* c = first; c != last; ++c) {
        const btPersistentManifold* m = c->manifold;
        const bool aFirst = c->shape0 == a;
        for (int i = 0; i < m->getNumContacts(); ++i) {
            const btManifoldPoint& p = m->getContactPoint(i);
            if (!SolidTouch(p)) continue;
            if (PhysicsShape::Of(m->getBody0(), p.m_index0) != c->shape0 ||
                PhysicsShape::Of(m->getBody1(), p.m_index1) != c->shape1)
                continue;
            // Bullet's normal points from the second object towards the first.
            const btVector3 n = aFirst ? p.m_normalWorldOnB : -p.m_normalWorldOnB;
            ContactPoint cp;
            cp.point = FromBullet((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f);
            cp.normal = FromBullet(n);
            cp.separation = float(p.getDistance());
            e.contacts.push_back(cp);
            impulse += n * p.getAppliedImpulse();
        }
    }
    e.impulse = FromBullet(impulse);
    return e;
}

void ContactTracker::Consider(uint64_t key, const btPersistentManifold* m, PhysicsShape* s0,
                              PhysicsShape* s1) {
    current_.push_back(key);
    candidates_.push_back({key, uint32_t(candidates_.size()), m, s0, s1});
}

void ContactTracker::Update(btDispatcher& dispatcher, std::vector<Event>& out) {
    current_.clear();
    candidates_.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        if (points == 0) continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        // Objects of one collider carry its serial (and whether it is a trigger): a pair met before
        // is known from them alone and lasts while its manifold has points, so its points are not
        // even read. Inside compounds each point names the children it was found for.
        const int serial0 = o0->getUserIndex();
        const int serial1 = o1->getUserIndex();
        if (serial0 > 0 && serial1 > 0) {
            if (serial0 == serial1) continue;
            const uint64_t key = Key(uint32_t(serial0), uint32_t(serial1));
            if (previousSet_.Contains(key)) {
                current_.push_back(key);
                continue;
            }
            const bool trigger = o0->getUserIndex2() != 0 || o1->getUserIndex2() != 0;
            bool touching = false;
            for (int j = 0; j < points && !touching; ++j)
                touching =
                    trigger ? m->getContactPoint(j).getDistance() <= 0 : SolidTouch(m->getContactPoint(j));
            if (touching) Consider(key, m, PhysicsShape::Of(o0, -1), PhysicsShape::Of(o1, -1));
            continue;
        }
        uint64_t last = 0;
        for (int j = 0; j < points; ++j) {
            const btManifoldPoint& p = m->getContactPoint(j);
            PhysicsShape* s0 = PhysicsShape::Of(o0, p.m_index0);
            PhysicsShape* s1 = PhysicsShape::Of(o1, p.m_index1);
            if (!s0 || !s1 || s0 == s1) continue;
            const uint64_t key = Key(s0->serial, s1->serial);
            if (key == last) continue;
            if (previousSet_.Contains(key)) {
                current_.push_back(key);
                last = key;
                continue;
            }
            const bool touching = (s0->trigger || s1->trigger) ? p.getDistance() <= 0 : SolidTouch(p);
            if (touching) {
                Consider(key, m, s0, s1);
                last = key;
            }
        }
    }
    // New pairs in serial order, so that the callbacks come in the order the colliders were enabled,
    // whatever order Bullet keeps its manifolds in; the order found breaks ties, so that runs repeat.
    std::sort(candidates_.begin(), candidates_.end(), [](const Candidate& x, const Candidate& y) {
        return x.key < y.key || (x.key == y.key && x.order < y.order);
    });
    for (size_t i = 0; i < candidates_.size();) {
        size_t end = i;
        while (end < candidates_.size() && candidates_[end].key == candidates_[i].key)
            ++end;
        out.push_back(MakeEnter(&candidates_[i], candidates_.data() + end));
        i = end;
    }

    // Pairs gone since the last step: an exit for triggers whose colliders are both still there,
    // in pair order like the entries.
    before_.swap(previous_);
    previousSet_.Assign(current_, previous_);
    ended_.clear();
    for (uint64_t key : before_)
        if (!previousSet_.Contains(key)) ended_.push_back(key);
    std::sort(ended_.begin(), ended_.end());
    for (uint64_t key : ended_) {
        auto a = live_.find(uint32_t(key >> 32));
        auto b = live_.find(uint32_t(key));
        if (a == live_.end() || b == live_.end() || !(a->second->trigger || b->second->trigger)) continue;
        Event e;
        e.kind = Event::Kind::TriggerExit;
        e.a = a->second->collider;
        e.b = b->second->collider;
        out.push_back(std::move(e));
    }
}

}  // namespace Engine
