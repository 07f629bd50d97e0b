#pragma once
// SerializableTypes: the record types the JSON serializer may name in "$type" members, with the
// factories that rebuild them. A record held through an owning pointer to a base is written with the
// name of its own type and read back as that type; registering says which bases it may be held as:
//
//     SerializableTypes::Register<GrowingCurrencyData, CurrencyData>("Bramble.Helper");
//
// The name written is "Namespace.Type, Assembly": the C++ qualified name with "." for "::" (see
// TypeName) and the assembly given here, a fixed name for the part of the program that owns the
// type: "Bramble.Helper" for the kit, "Engine" for the engine, "BeadRunner" for the game. Every
// record written with type names must be registered, and so must every type read back through a
// base.
//
// Static registration does not survive static libraries, so each layer registers its records in its
// registration function. Registering a type again under the same name adds the bases given; a name
// taken by another type, or a second name for a type, is refused with std::logic_error (a
// programming error, found at start-up).

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/data/TypeName.h"

namespace Engine {

class SerializableTypes {
public:
    struct Entry {
        // One type the record may be held as: its factories hand out the record as a pointer to that
        // type (cast to void*), which the caller owns.
        struct HeldAs {
            const std::type_info* type;
            void* (*make)();
            void* (*copy)(const void* from);  // null when the record cannot be copied whole
        };
        const std::type_info* type = nullptr;
        std::string name;  // "Namespace.Type, Assembly"
        std::vector<HeldAs> heldAs;

        // A new default record as a pointer to `base`, or null when it cannot be held as one.
        void* MakeAs(const std::type_info& base) const;
        // A copy of `from` (a pointer to `base` whose object is of this entry's type), or null (also for
        // a record that cannot be copied whole).
        void* CopyAs(const std::type_info& base, const void* from) const;
        bool CanBeHeldAs(const std::type_info& base) const;
    };

    template <class T, class... Bases>
    static void Register(std::string_view assembly) {
        static_assert(std::is_class_v<T> && !std::is_abstract_v<T> && std::is_default_constructible_v<T>,
                      "a registered record can be made: a class with a default constructor");
        static_assert((std::is_base_of_v<Bases, T> && ...), "each listed base is a base of the record");
        Entry entry;
        entry.type = &typeid(T);
        entry.name = TypeName::Of<T>() + ", " + std::string(assembly);
        entry.heldAs = {HeldAsOf<T, T>(), HeldAsOf<T, Bases>()...};
        Add(std::move(entry));
    }

    // The registered type of a "$type" text, or null.
    static const Entry* Find(std::string_view name);
    static const Entry* Find(const std::type_info& type);
    // The "$type" text of a registered type; InvalidOperationException naming the remedy for others.
    static const std::string& NameOf(const std::type_info& type);

    // A copy of `from` (a pointer to `base`) of its own type `dynamic`, as a pointer to base, or
    // null when that type is not registered as held through base.
    static void* CopyAs(const std::type_info& dynamic, const std::type_info& base, const void* from);

private:
    template <class T, class B>
    static Entry::HeldAs HeldAsOf() {
        Entry::HeldAs h{&typeid(B), []() -> void* { return static_cast<B*>(new T()); }, nullptr};
        if constexpr (std::is_copy_constructible_v<T>)
            h.copy = [](const void* from) -> void* {
                return static_cast<B*>(new T(static_cast<const T&>(*static_cast<const B*>(from))));
            };
        return h;
    }
    static void Add(Entry entry);
};

}  // namespace Engine
