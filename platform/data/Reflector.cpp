/*
 * Copies field values between two records of the same type without knowing that type. CopyFields
 * lists the source's slots first, then runs the same field list on the target with a SlotAssigner,
 * which pairs the slots by position and passes each pair to AssignSlot. Lists and records go on
 * through their own assign functions, which may come back to CopyFields for nested records that
 * cannot be assigned whole.
 */
#include "platform/data/Reflector.h"

#include "platform/data/AssetDatabase.h"

namespace Engine::ReflectDetail {

std::string ComponentTypeName(const ComponentType& type) {
    return type.name;
}

std::string AssetTypeName(const std::type_info& type) {
    return AssetDatabase::TypeName(type);
}

namespace {

template <class T>
void Assign(const FieldSlot& to, const FieldSlot& from) {
    *static_cast<T*>(to.value) = *static_cast<const T*>(from.value);
}

// Assigns the n-th source slot to the n-th field of the record visited.
class SlotAssigner final : public Reflector {
public:
    // Keeps a reference, so the slot vector must outlive the assigner.
    explicit SlotAssigner(const std::vector<FieldSlot>& from) : from_(from) {}

protected:
    void Visit(const char*, const FieldSlot& to) override {
        if (next_ >= from_.size()) return;
        // The position advances even when the pair is then skipped, so one mismatch does not shift
        // the fields after it. Comparing ops also compares the C++ type, as each type has its own
        // table.
        const FieldSlot& from = from_[next_++];
        if (from.kind != to.kind || from.ops != to.ops) return;  // a list that changed while copying
        AssignSlot(to, from);
    }

private:
    const std::vector<FieldSlot>& from_;
    size_t next_ = 0;
};

}  // namespace

// Both slots must have the same kind and type, because the casts rely on it and nothing here
// checks it.
void AssignSlot(const FieldSlot& to, const FieldSlot& from) {
    switch (to.kind) {
        case FieldKind::Bool:
            Assign<bool>(to, from);
            break;
        case FieldKind::Int:
            Assign<int>(to, from);
            break;
        case FieldKind::Float:
            Assign<float>(to, from);
            break;
        case FieldKind::Double:
            Assign<double>(to, from);
            break;
        case FieldKind::String:
            Assign<std::string>(to, from);
            break;
        case FieldKind::Vector2:
            Assign<Vector2>(to, from);
            break;
        case FieldKind::Vector3:
            Assign<Vector3>(to, from);
            break;
        case FieldKind::Vector4:
            Assign<Vector4>(to, from);
            break;
        case FieldKind::Quaternion:
            Assign<Quaternion>(to, from);
            break;
        case FieldKind::Color:
            Assign<Color>(to, from);
            break;
        case FieldKind::Enum:
            to.Enum().set(to.value, from.Enum().get(from.value));
            break;
        case FieldKind::Ref:
            // Only the id is copied, so the target refers to the same object as the source.
            to.Ref().set(to.value, from.Ref().get(from.value));
            break;
        case FieldKind::List:
            to.List().assign(to.value, from.value);
            break;
        case FieldKind::Record:
            to.Record().assign(to.value, from.value);
            break;
        case FieldKind::Actions:
            Assign<ActionList>(to, from);
            break;
    }
}

void CopyFields(void* to, const void* from, void (*fields)(void* record, Reflector& r)) {
    // Copying a record onto itself would change nothing, so it is skipped.
    if (to == from) return;
    SlotList source;
    // Listing hands out mutable slots; the source is only read through them.
    fields(const_cast<void*>(from), source);
    SlotAssigner assigner(source.slots);
    // The source slots point into the live source record, so it must stay in place until this call
    // ends.
    fields(to, assigner);
}

}  // namespace Engine::ReflectDetail
