#pragma once
// Reflector: the one visitor behind Component::Fields. A component lists its editor-set fields once,
//
//     void FencingPlayer::Fields(Reflector& r) {
//         Component::Fields(r);                  // a derived class lists its base's fields first
//         r.Field("_forwardSpeed", _forwardSpeed);
//         r.Field("_stick", _stick);             // Ref<BeadStick>: an object in the same file
//     }
//
// and that list serves reading scene files, saving them, copying a component onto its clone
// (Instantiate) and debug dumps. Field types: bool, int, float, double, std::string, enums (their
// integer value; by name when the enum has a name table, see EnumNamesOf below), Vector2/3/4,
// Quaternion (written as Euler angles), Color, Ref<T> to a GameObject, a component or an Asset,
// std::vector of any of these, plain records with their own `void Fields(Reflector&)`, and
// ActionList. Any other type fails to compile with a message.
//
// Giving an enum its names in files: declare, next to the enum (same namespace),
//
//     inline std::span<const Engine::EnumName> EnumNamesOf(PlayerMode) {
//         static constexpr Engine::EnumName names[] = {{"HorizontalSwerve", 0}, {"VerticalSwerve", 1}};
//         return names;
//     }
//
// Fields must list the same fields in the same order every time it runs on a type: copying pairs the
// source's n-th field with the clone's n-th.
//
// Save games (platform/serialization) write the same lists, and know three field forms more:
//
//     r.Field("amount", amount, HugeNumberSerializer::Instance());  // through a converter of its own
//     r.Field("ratio", ratio);         // a type with a converter attached (JsonTypeConverter<T>)
//     r.Field("wallet", wallet);       // std::unique_ptr<R>: a record owned through its base R
//
// Visitors that do not know them (scene files, copies, dumps) see them through VisitExtra's default:
// a converted value as the plain field it would be without its converter, or, for a type with no
// field form (HugeNumber, BigRational), as a record without fields, copied whole; an owned record as
// the fields of the record it holds, copied deeply with the held type kept. A record that owns records
// cannot be assigned whole, so copies of it go field by field through its list; if its only such
// member is a std::vector of owned records, declare its copy assignment deleted to say so (the
// vector's own assignment cannot tell).

#include <concepts>
#include <cstddef>
#include <limits>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/data/ActionList.h"
#include "platform/data/Asset.h"
#include "platform/data/JsonTypeConverter.h"
#include "platform/data/SerializableTypes.h"
#include "platform/data/TypeName.h"
#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace Engine {

struct EnumName {
    const char* name;
    long long value;
};

enum class FieldKind : unsigned char {
    Bool,
    Int,
    Float,
    Double,
    String,
    Vector2,
    Vector3,
    Vector4,
    Quaternion,
    Color,
    Enum,
    Ref,
    List,
    Record,
    Actions,
};

class Reflector;

// Type-erased access to one field; the ops tables are made once per C++ type.
struct EnumOps {
    const std::type_info* type;
    long long min, max;  // the range of the underlying type (clipped to long long)
    long long (*get)(const void* value);
    void (*set)(void* value, long long v);
    std::span<const EnumName> (*names)();  // empty when the enum has no name table
};

// What a Ref field may point at.
enum class RefTarget : unsigned char { GameObject, Component, Asset };

struct RefOps {
    RefTarget target;
    const std::type_info* type;             // the T of Ref<T>
    bool (*accepts)(const Object* object);  // object is a T
    ObjectId (*get)(const void* ref);
    void (*set)(void* ref, ObjectId id);
    // Name of T in messages and files: the registered component name, "GameObject", or the asset
    // type's registered name.
    std::string (*typeName)();
};

struct ListOps {
    size_t (*size)(const void* list);
    void (*resize)(void* list, size_t n);
    // Calls r.Field(nullptr, list[i]): list elements are visited as fields without a name.
    void (*visit)(void* list, size_t i, Reflector& r);
    void (*assign)(void* to, const void* from);
    const std::type_info* type;  // the std::vector<T>
    std::string (*typeName)();   // its name in save games, "std.vector<int>" (TypeName)
};

struct RecordOps {
    const std::type_info* type;
    void (*fields)(void* record, Reflector& r);
    void (*assign)(void* to, const void* from);
};

struct FieldSlot {
    FieldKind kind;
    void* value;
    const void* ops = nullptr;  // EnumOps, RefOps, ListOps or RecordOps, by kind

    const EnumOps& Enum() const { return *static_cast<const EnumOps*>(ops); }
    const RefOps& Ref() const { return *static_cast<const RefOps*>(ops); }
    const ListOps& List() const { return *static_cast<const ListOps*>(ops); }
    const RecordOps& Record() const { return *static_cast<const RecordOps*>(ops); }
};

// The field forms only save games know (see the top of this file).
enum class ExtraKind : unsigned char {
    Converted,  // a value written and read by a JsonConverter
    Owned,      // a std::unique_ptr<R> to a record, R or a type derived from it
};

struct ConvertedOps {
    const std::type_info* type;
    // The converter attached to the type (JsonTypeConverter<T>), or null.
    const JsonConverter* (*typeConverter)();
};

struct OwnedOps {
    const std::type_info* type;                                // the R of std::unique_ptr<R>
    void* (*get)(const void* owner);                           // the record as an R*, or null
    const std::type_info& (*dynamicType)(const void* record);  // the held record's own type
    void (*reset)(void* owner, void* record);                  // owns record, an R* (or null)
    void* (*make)();                                           // a new R as an R*; null for abstract R
    void (*fields)(void* record, Reflector& r);                // the held record's (virtual) Fields
};

struct ExtraSlot {
    ExtraKind kind = ExtraKind::Converted;
    void* value = nullptr;
    const void* ops = nullptr;                    // ConvertedOps or OwnedOps, by kind
    const JsonConverter* converter = nullptr;     // Converted: the field's own converter, or null
    FieldSlot plain{FieldKind::Record, nullptr};  // the field as visitors without VisitExtra see it

    const ConvertedOps& Converted() const { return *static_cast<const ConvertedOps*>(ops); }
    const OwnedOps& Owned() const { return *static_cast<const OwnedOps*>(ops); }
};

namespace ReflectDetail {

template <class T>
inline constexpr bool kAlwaysFalse = false;

template <class E>
concept HasEnumNames = requires(E e) {
    { EnumNamesOf(e) } -> std::convertible_to<std::span<const EnumName>>;
};

template <class E>
struct EnumTable {
    using U = std::underlying_type_t<E>;
    static long long Get(const void* v) { return static_cast<long long>(*static_cast<const E*>(v)); }
    static void Set(void* v, long long x) { *static_cast<E*>(v) = static_cast<E>(static_cast<U>(x)); }
    static std::span<const EnumName> Names() {
        if constexpr (HasEnumNames<E>)
            return EnumNamesOf(E{});
        else
            return {};
    }
    static constexpr long long Min() { return static_cast<long long>(std::numeric_limits<U>::min()); }
    static constexpr long long Max() {
        if constexpr (std::numeric_limits<U>::digits > 63)
            return std::numeric_limits<long long>::max();
        else
            return static_cast<long long>(std::numeric_limits<U>::max());
    }
    static inline const EnumOps ops{&typeid(E), Min(), Max(), &Get, &Set, &Names};
};

std::string ComponentTypeName(const ComponentType& type);
std::string AssetTypeName(const std::type_info& type);

template <class T>
struct RefTable {
    static constexpr RefTarget Target() {
        if constexpr (std::is_same_v<T, GameObject>)
            return RefTarget::GameObject;
        else if constexpr (std::is_base_of_v<Component, T>)
            return RefTarget::Component;
        else
            return RefTarget::Asset;
    }
    static bool Accepts(const Object* o) { return dynamic_cast<const T*>(o) != nullptr; }
    static ObjectId Get(const void* r) { return static_cast<const Engine::Ref<T>*>(r)->Id(); }
    static void Set(void* r, ObjectId id) { *static_cast<Engine::Ref<T>*>(r) = Engine::Ref<T>::FromId(id); }
    static std::string TypeName() {
        if constexpr (std::is_same_v<T, GameObject>)
            return "GameObject";
        else if constexpr (std::is_base_of_v<Component, T>)
            return ComponentTypeName(TypeOf<T>());
        else
            return AssetTypeName(typeid(T));
    }
    static inline const RefOps ops{Target(), &typeid(T), &Accepts, &Get, &Set, &TypeName};
};

template <class T>
struct IsUniquePtr : std::false_type {};
template <class T>
struct IsUniquePtr<std::unique_ptr<T>> : std::true_type {};

template <class R>
struct OwnedTable;
template <class R>
struct RecordTable;

template <class T>
concept HasTypeConverter = requires {
    { JsonTypeConverter<T>::Get() } -> std::same_as<const JsonConverter&>;
};

template <class R>
concept IsRecord = std::is_class_v<R> && !std::is_base_of_v<Object, R> && !HasTypeConverter<R> &&
                   requires(R & rec, Reflector& r) {
    rec.Fields(r);
};

// Enums without a converter of their own are written as their integer.
template <class E>
concept IsPlainEnum = std::is_enum_v<E> && !HasTypeConverter<E>;

// A record that may be held through a pointer to it as a base: its Fields is found through the
// record itself, so a virtual Fields lists the held type's fields.
template <class R>
concept IsOwnableRecord = IsRecord<R> && std::is_polymorphic_v<R> && std::has_virtual_destructor_v<R>;

template <class T>
struct ListTable {
    static size_t Size(const void* l) { return static_cast<const std::vector<T>*>(l)->size(); }
    static void Resize(void* l, size_t n) { static_cast<std::vector<T>*>(l)->resize(n); }
    static void Visit(void* l, size_t i, Reflector& r);
    static void Assign(void* to, const void* from) {
        auto& dst = *static_cast<std::vector<T>*>(to);
        const auto& src = *static_cast<const std::vector<T>*>(from);
        if constexpr (IsUniquePtr<T>::value) {
            // Owned records are copied one by one, each keeping its own type.
            std::vector<T> copy;
            copy.reserve(src.size());
            for (const T& p : src)
                copy.push_back(OwnedTable<typename T::element_type>::Copy(p));
            dst = std::move(copy);
        } else if constexpr (IsRecord<T> && !std::is_copy_assignable_v<T>) {
            dst.resize(src.size());
            for (size_t i = 0; i < src.size(); ++i)
                RecordTable<T>::Assign(&dst[i], &src[i]);
        } else {
            dst = src;
        }
    }
    static std::string TypeName() { return Engine::TypeName::Of<std::vector<T>>(); }
    static inline const ListOps ops{&Size, &Resize, &Visit, &Assign, &typeid(std::vector<T>), &TypeName};
};

// Copies a record that cannot be assigned whole (it owns records) field by field through its list.
void CopyFields(void* to, const void* from, void (*fields)(void* record, Reflector& r));

template <class R>
struct RecordTable {
    static void Fields(void* rec, Reflector& r) { static_cast<R*>(rec)->Fields(r); }
    static void Assign(void* to, const void* from) {
        if constexpr (std::is_copy_assignable_v<R>)
            *static_cast<R*>(to) = *static_cast<const R*>(from);
        else
            CopyFields(to, from, &Fields);
    }
    static inline const RecordOps ops{&typeid(R), &Fields, &Assign};
};

template <class T>
struct ConvertedTable {
    static const JsonConverter* TypeConverter() {
        if constexpr (HasTypeConverter<T>)
            return &JsonTypeConverter<T>::Get();
        else
            return nullptr;
    }
    static inline const ConvertedOps ops{&typeid(T), &TypeConverter};
    // Without a converter the value has no fields to show; copies take it whole.
    static void NoFields(void*, Reflector&) {}
    static void Assign(void* to, const void* from) { *static_cast<T*>(to) = *static_cast<const T*>(from); }
    static inline const RecordOps record{&typeid(T), &NoFields, &Assign};
};

template <class R>
struct OwnedTable {
    using Ptr = std::unique_ptr<R>;
    static void* Get(const void* p) { return static_cast<const Ptr*>(p)->get(); }
    static const std::type_info& DynamicType(const void* rec) { return typeid(*static_cast<const R*>(rec)); }
    static void Reset(void* p, void* rec) { static_cast<Ptr*>(p)->reset(static_cast<R*>(rec)); }
    static void* Make() {
        if constexpr (!std::is_abstract_v<R> && std::is_default_constructible_v<R>)
            return new R();
        else
            return nullptr;
    }
    static void Fields(void* rec, Reflector& r) { static_cast<R*>(rec)->Fields(r); }
    static inline const OwnedOps ops{&typeid(R), &Get, &DynamicType, &Reset, &Make, &Fields};

    // A deep copy that keeps the held type: R itself is copied directly, a derived type through its
    // registration (SerializableTypes), without which it cannot be copied (std::logic_error).
    static Ptr Copy(const Ptr& from) {
        if (!from) return nullptr;
        const std::type_info& held = typeid(*from);
        if constexpr (!std::is_abstract_v<R> && std::is_copy_constructible_v<R>)
            if (held == typeid(R)) return std::make_unique<R>(*from);
        if (void* copy = SerializableTypes::CopyAs(held, typeid(R), from.get()))
            return Ptr(static_cast<R*>(copy));
        throw std::logic_error("cannot copy the " + Engine::TypeName::Of(held) + " held as " +
                               Engine::TypeName::Of(typeid(R)) +
                               ": register it with SerializableTypes::Register<" +
                               Engine::TypeName::Of(held) + ", " + Engine::TypeName::Of(typeid(R)) + ">");
    }
    // Seen as a record, the pointer shows the fields of what it holds.
    static void RecordFields(void* p, Reflector& r) {
        if (R* rec = static_cast<Ptr*>(p)->get()) rec->Fields(r);
    }
    static void Assign(void* to, const void* from) {
        *static_cast<Ptr*>(to) = Copy(*static_cast<const Ptr*>(from));
    }
    static inline const RecordOps record{&typeid(R), &RecordFields, &Assign};
};

// Field types with a form of their own in scene files (the overloads of Reflector::Field below).
template <class T>
struct IsRefType : std::false_type {};
template <class T>
struct IsRefType<Engine::Ref<T>> : std::true_type {};
template <class T>
struct IsVectorType : std::false_type {};
template <class T>
struct IsVectorType<std::vector<T>> : std::true_type {};

template <class T>
concept HasPlainForm = std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, float> ||
    std::is_same_v<T, double> || std::is_same_v<T, std::string> || std::is_same_v<T, Vector2> ||
    std::is_same_v<T, Vector3> || std::is_same_v<T, Vector4> || std::is_same_v<T, Quaternion> ||
    std::is_same_v<T, Color> || std::is_same_v<T, ActionList> || IsPlainEnum<T> || IsRefType<T>::value ||
    IsVectorType<T>::value || IsRecord<T>;

// How a field with a converter of its own looks to visitors without VisitExtra.
template <class T>
FieldSlot PlainSlotOf(T& v);

}  // namespace ReflectDetail

class Reflector {
public:
    virtual ~Reflector() = default;

    void Field(const char* name, bool& v) { Visit(name, {FieldKind::Bool, &v}); }
    void Field(const char* name, int& v) { Visit(name, {FieldKind::Int, &v}); }
    void Field(const char* name, float& v) { Visit(name, {FieldKind::Float, &v}); }
    void Field(const char* name, double& v) { Visit(name, {FieldKind::Double, &v}); }
    void Field(const char* name, std::string& v) { Visit(name, {FieldKind::String, &v}); }
    void Field(const char* name, Vector2& v) { Visit(name, {FieldKind::Vector2, &v}); }
    void Field(const char* name, Vector3& v) { Visit(name, {FieldKind::Vector3, &v}); }
    void Field(const char* name, Vector4& v) { Visit(name, {FieldKind::Vector4, &v}); }
    void Field(const char* name, Quaternion& v) { Visit(name, {FieldKind::Quaternion, &v}); }
    void Field(const char* name, Color& v) { Visit(name, {FieldKind::Color, &v}); }
    void Field(const char* name, ActionList& v) { Visit(name, {FieldKind::Actions, &v}); }

    template <class E>
    requires ReflectDetail::IsPlainEnum<E>
    void Field(const char* name, E& v) {
        Visit(name, {FieldKind::Enum, &v, &ReflectDetail::EnumTable<E>::ops});
    }

    template <class T>
    void Field(const char* name, Ref<T>& v) {
        static_assert(
            std::is_same_v<T, GameObject> || std::is_base_of_v<Component, T> || std::is_base_of_v<Asset, T>,
            "Ref fields point at a GameObject, a component or an Asset (include the type's header)");
        Visit(name, {FieldKind::Ref, &v, &ReflectDetail::RefTable<T>::ops});
    }

    template <class T>
    void Field(const char* name, std::vector<T>& v) {
        static_assert(!std::is_same_v<T, bool>, "std::vector<bool> has no element references; use a record");
        Visit(name, {FieldKind::List, &v, &ReflectDetail::ListTable<T>::ops});
    }

    template <class R>
    requires ReflectDetail::IsRecord<R>
    void Field(const char* name, R& v) {
        Visit(name, {FieldKind::Record, &v, &ReflectDetail::RecordTable<R>::ops});
    }

    // A value of a type with a converter attached (JsonTypeConverter<T>).
    template <class T>
    requires ReflectDetail::HasTypeConverter<T>
    void Field(const char* name, T& v) {
        ExtraSlot slot;
        slot.kind = ExtraKind::Converted;
        slot.value = &v;
        slot.ops = &ReflectDetail::ConvertedTable<T>::ops;
        slot.plain = {FieldKind::Record, &v, &ReflectDetail::ConvertedTable<T>::record};
        VisitExtra(name, slot);
    }

    // A value that save games write and read through this converter (it must accept T); other
    // visitors see the field as they would without it, or, for a type that has no field form of its
    // own, as a record without fields.
    template <class T>
    void Field(const char* name, T& v, const JsonConverter& converter) {
        ExtraSlot slot;
        slot.kind = ExtraKind::Converted;
        slot.value = &v;
        slot.ops = &ReflectDetail::ConvertedTable<T>::ops;
        slot.converter = &converter;
        slot.plain = ReflectDetail::PlainSlotOf(v);
        VisitExtra(name, slot);
    }

    // A record owned through a pointer to its base R; null when there is none. R needs a virtual
    // destructor and a Fields that derived records override.
    template <class R>
    requires ReflectDetail::IsOwnableRecord<R>
    void Field(const char* name, std::unique_ptr<R>& v) {
        ExtraSlot slot;
        slot.kind = ExtraKind::Owned;
        slot.value = &v;
        slot.ops = &ReflectDetail::OwnedTable<R>::ops;
        slot.plain = {FieldKind::Record, &v, &ReflectDetail::OwnedTable<R>::record};
        VisitExtra(name, slot);
    }

    // Anything else lands here and fails to compile.
    template <class T>
    void Field(const char*, T&) {
        static_assert(
            ReflectDetail::kAlwaysFalse<T>,
            "unsupported field type: use bool, int, float, double, std::string, an enum, a vector, "
            "Quaternion, Color, Ref<T>, std::vector<T>, a record with Fields(Reflector&), ActionList, "
            "std::unique_ptr to a polymorphic record, a type with a JsonTypeConverter (include its "
            "header), or name a converter for the field");
    }

protected:
    // One call per field; name is nullptr for the elements of a list.
    virtual void Visit(const char* name, const FieldSlot& slot) = 0;
    // Fields of the save-game forms; by default they are shown to Visit as their plain slot.
    virtual void VisitExtra(const char* name, const ExtraSlot& slot) { Visit(name, slot.plain); }
};

template <class T>
void ReflectDetail::ListTable<T>::Visit(void* l, size_t i, Reflector& r) {
    r.Field(nullptr, (*static_cast<std::vector<T>*>(l))[i]);
}

namespace ReflectDetail {

// The slots of a record's fields, in list order, extras as their plain slots.
class SlotList final : public Reflector {
public:
    std::vector<FieldSlot> slots;

protected:
    void Visit(const char*, const FieldSlot& slot) override { slots.push_back(slot); }
};

// Copies the value of one slot into another of the same kind and type; references as they are.
void AssignSlot(const FieldSlot& to, const FieldSlot& from);

// Catches the slot a plain field overload makes.
class PlainSlotCapture final : public Reflector {
public:
    FieldSlot slot{FieldKind::Record, nullptr};

protected:
    void Visit(const char*, const FieldSlot& s) override { slot = s; }
};

template <class T>
FieldSlot PlainSlotOf(T& v) {
    if constexpr (HasPlainForm<T>) {
        PlainSlotCapture capture;
        capture.Field(nullptr, v);
        return capture.slot;
    } else {
        return {FieldKind::Record, &v, &ConvertedTable<T>::record};
    }
}

}  // namespace ReflectDetail

}  // namespace Engine
