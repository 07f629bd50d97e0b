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

#include <cstddef>
#include <limits>
#include <span>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/data/ActionList.h"
#include "platform/data/Asset.h"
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
struct ListTable {
    static size_t Size(const void* l) { return static_cast<const std::vector<T>*>(l)->size(); }
    static void Resize(void* l, size_t n) { static_cast<std::vector<T>*>(l)->resize(n); }
    static void Visit(void* l, size_t i, Reflector& r);
    static void Assign(void* to, const void* from) {
        *static_cast<std::vector<T>*>(to) = *static_cast<const std::vector<T>*>(from);
    }
    static inline const ListOps ops{&Size, &Resize, &Visit, &Assign};
};

template <class R>
concept IsRecord = std::is_class_v<R> && !std::is_base_of_v<Object, R> && requires(R & rec, Reflector& r) {
    rec.Fields(r);
};

template <class R>
struct RecordTable {
    static void Fields(void* rec, Reflector& r) { static_cast<R*>(rec)->Fields(r); }
    static void Assign(void* to, const void* from) { *static_cast<R*>(to) = *static_cast<const R*>(from); }
    static inline const RecordOps ops{&typeid(R), &Fields, &Assign};
};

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
    requires std::is_enum_v<E>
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

    // Anything else lands here and fails to compile.
    template <class T>
    void Field(const char*, T&) {
        static_assert(
            ReflectDetail::kAlwaysFalse<T>,
            "unsupported field type: use bool, int, float, double, std::string, an enum, a vector, "
            "Quaternion, Color, Ref<T>, std::vector<T>, a record with Fields(Reflector&) or ActionList");
    }

protected:
    // One call per field; name is nullptr for the elements of a list.
    virtual void Visit(const char* name, const FieldSlot& slot) = 0;
};

template <class T>
void ReflectDetail::ListTable<T>::Visit(void* l, size_t i, Reflector& r) {
    r.Field(nullptr, (*static_cast<std::vector<T>*>(l))[i]);
}

}  // namespace Engine
