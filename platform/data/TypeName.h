#pragma once
// TypeName: the names the JSON serializer gives C++ types in "$type" members and in messages: the
// qualified C++ name with "." for "::" ("Bramble.Helper.Idle.CurrencyData"). The standard types a
// field list uses get short, compiler-independent spellings: "bool", "int", "float", "double",
// "std.string", "std.vector<int>", "std.optional<...>"; a std::unique_ptr<R> is named after R, the
// type it is declared to hold.
//
// The names come from the compiler's type names (demangled), so a type needs no registration to be
// named; SerializableTypes adds the assembly to the names of registered records.

#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace Engine {

class TypeName {
public:
    // The qualified name of any type, demangled, with "." for "::".
    static std::string Of(const std::type_info& type);

    template <class T>
    static std::string Of() {
        using U = std::remove_cv_t<T>;
        if constexpr (std::is_same_v<U, bool>)
            return "bool";
        else if constexpr (std::is_same_v<U, int>)
            return "int";
        else if constexpr (std::is_same_v<U, float>)
            return "float";
        else if constexpr (std::is_same_v<U, double>)
            return "double";
        else if constexpr (std::is_same_v<U, std::string>)
            return "std.string";
        else if constexpr (IsVector<U>::value)
            return "std.vector<" + Of<typename U::value_type>() + ">";
        else if constexpr (IsOptional<U>::value)
            return "std.optional<" + Of<typename U::value_type>() + ">";
        else if constexpr (IsUniquePtr<U>::value)
            return Of<typename U::element_type>();
        else
            return Of(typeid(U));
    }

private:
    template <class T>
    struct IsVector : std::false_type {};
    template <class T, class A>
    struct IsVector<std::vector<T, A>> : std::true_type {};
    template <class T>
    struct IsOptional : std::false_type {};
    template <class T>
    struct IsOptional<std::optional<T>> : std::true_type {};
    template <class T>
    struct IsUniquePtr : std::false_type {};
    template <class T>
    struct IsUniquePtr<std::unique_ptr<T>> : std::true_type {};
};

}  // namespace Engine
