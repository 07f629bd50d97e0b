/*
 * Clones an object tree in two passes. The first creates every object and component and records
 * which original id became which new id; the second copies the fields of each component pair and
 * re-points references through that map. The passes cannot be merged, since a field may refer to
 * an object that comes later in the tree. References leading out of the tree keep their target.
 */
#include "platform/data/TreeCopier.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/data/Reflector.h"
#include "platform/engine/World.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace Engine {

namespace {

uint64_t Key(ObjectId id) {
    // Packs both halves into one sortable number: index 3 with generation 2 gives
    // 0x0000000300000002. A reused index with another generation is therefore a different key.
    return (uint64_t(id.index) << 32) | id.generation;
}

// Originals' ids to their copies' ids, sorted once the tree is made.
class IdMap {
public:
    void Add(ObjectId from, ObjectId to) { pairs_.emplace_back(Key(from), to); }
    // Must run after the last Add and before the first Map, whose binary search relies on the
    // order.
    void Seal() {
        std::sort(pairs_.begin(), pairs_.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
    }
    ObjectId Map(ObjectId id) const {
        if (id.IsNull()) return id;
        uint64_t k = Key(id);
        auto it = std::lower_bound(pairs_.begin(), pairs_.end(), k,
                                   [](const auto& p, uint64_t key) { return p.first < key; });
        // An id not in the map is returned unchanged, so a reference to something outside the
        // copied tree still points there.
        return it != pairs_.end() && it->first == k ? it->second : id;
    }

private:
    std::vector<std::pair<uint64_t, ObjectId>> pairs_;
};

// Re-points references inside a value that was copied whole (list, record, action list).
class Repointer final : public Reflector {
public:
    explicit Repointer(const IdMap& map) : map_(map) {}
    // The name is null because Visit ignores it.
    void Value(const FieldSlot& slot) { Visit(nullptr, slot); }

protected:
    void Visit(const char*, const FieldSlot& slot) override {
        switch (slot.kind) {
            case FieldKind::Ref: {
                const RefOps& ops = slot.Ref();
                ops.set(slot.value, map_.Map(ops.get(slot.value)));
                break;
            }
            case FieldKind::List: {
                const ListOps& ops = slot.List();
                size_t n = ops.size(slot.value);
                // Each element comes back through Visit, so references in nested lists and records
                // are reached too.
                for (size_t i = 0; i < n; ++i)
                    ops.visit(slot.value, i, *this);
                break;
            }
            case FieldKind::Record:
                slot.Record().fields(slot.value, *this);
                break;
            case FieldKind::Actions:
                for (Action& a : static_cast<ActionList*>(slot.value)->Actions())
                    a.target = Ref<GameObject>::FromId(map_.Map(a.target.Id()));
                break;
            default:
                break;
        }
    }

private:
    const IdMap& map_;
};

// Pairs the clone's n-th field with the source's n-th, copies it and re-points what it refers to.
class FieldCopier final : public Reflector {
public:
    FieldCopier(const std::vector<FieldSlot>& source, const IdMap& map) : source_(source), repoint_(map) {}
    // Also catches a clone that listed too few fields: with 3 source slots and 2 visits, next_
    // stops at 2.
    bool Mismatched() const { return mismatch_ || next_ != source_.size(); }

protected:
    void Visit(const char*, const FieldSlot& to) override {
        if (next_ >= source_.size()) {
            mismatch_ = true;
            return;
        }
        const FieldSlot& from = source_[next_++];
        // Kind alone does not tell two lists or records of different types apart, so the ops must
        // match as well. A slot that differs is skipped, and its source slot is used up.
        if (from.kind != to.kind || from.ops != to.ops) {
            mismatch_ = true;
            return;
        }
        // The assignment brings over the original's ids; only then can they be replaced by the
        // copies' ids.
        ReflectDetail::AssignSlot(to, from);
        repoint_.Value(to);
    }

private:
    const std::vector<FieldSlot>& source_;
    size_t next_ = 0;
    bool mismatch_ = false;
    Repointer repoint_;
};

struct Pair {
    Component* from;
    Component* to;
};

// Copies one object, then recurses into its children, filling map and pairs on the way. Component
// fields are left at their defaults here.
GameObject* CopyObject(const GameObject& src, Transform* parent, IdMap& map, std::vector<Pair>& pairs) {
    GameObject* o = GameObject::Create(src.Name(), parent);
    o->SetTag(src.Tag());
    o->SetLayer(src.Layer());
    // Done before components are added, so they join an object that is already inactive.
    if (!src.ActiveSelf()) o->SetActive(false);
    const Transform* st = src.GetTransform();
    Transform* t = o->GetTransform();
    t->SetLocalPositionAndRotation(st->LocalPosition(), st->LocalRotation());
    t->SetLocalScale(st->LocalScale());
    map.Add(src.Id(), o->Id());
    map.Add(st->Id(), t->Id());
    const auto& comps = src.Components();
    // Starts at 1 because the transform comes with the new object and has been copied and mapped
    // above.
    for (size_t i = 1; i < comps.size(); ++i) {
        Component* c = comps[i].get();
        if (!c->Type().create) {
            Log::Error("Instantiate: the component " + c->Type().name + " on \"" + src.Name() +
                       "\" cannot be made anew (no default constructor); the copy goes without it");
            continue;
        }
        Component* made = o->AddComponent(c->Type());
        // A component that was not made gets no map entry, so references to it keep pointing at
        // the original's.
        if (!made) continue;
        if (!c->Enabled()) made->SetEnabled(false);
        map.Add(c->Id(), made->Id());
        pairs.push_back({c, made});
    }
    for (int i = 0; i < st->ChildCount(); ++i) {
        const GameObject* child = st->GetChild(i)->GetGameObject();
        // A child pending destruction is left out with its whole subtree.
        if (!child->IsDestroyPending()) CopyObject(*child, t, map, pairs);
    }
    return o;
}

}  // namespace

GameObject* TreeCopier::Copy(const GameObject& original, Transform* parent, bool worldPositionStays) {
    IdMap map;
    std::vector<Pair> pairs;
    GameObject* root = CopyObject(original, parent, map, pairs);
    map.Seal();
    ReflectDetail::SlotList collector;
    for (const Pair& p : pairs) {
        // The list is reused for every pair; leftover slots would be matched against the wrong
        // component.
        collector.slots.clear();
        // Fields only reads through a collector; it is not const because the same list also writes.
        p.from->Fields(collector);
        FieldCopier copier(collector.slots, map);
        p.to->Fields(copier);
        if (copier.Mismatched())
            Log::Error("Instantiate: " + p.to->Type().name + "::Fields listed different fields on \"" +
                       p.from->Name() + "\" and on its copy; Fields must list the same fields every time");
        // Runs once the fields are in place, and even when they did not match.
        p.to->CopyRuntimeStateFrom(*p.from);
    }
    if (worldPositionStays) {
        const Transform* st = original.GetTransform();
        Transform* t = root->GetTransform();
        Vector3 scale = st->LossyScale();
        if (parent) {
            Vector3 ps = parent->LossyScale();
            // Turns world scale into local scale per axis: 6 under a parent scaled 2 gives 3. A
            // parent axis of zero gives 0 instead of a division by zero.
            auto div = [](float v, float s) { return s != 0.0f ? v / s : 0.0f; };
            scale = {div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)};
        }
        // Replaces the local pose copied earlier, which under a new parent would put the copy
        // somewhere else in the world.
        t->SetPositionAndRotation(st->Position(), st->Rotation());
        t->SetLocalScale(scale);
    }
    return root;
}

}  // namespace Engine
