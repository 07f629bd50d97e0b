#pragma once
// IsSerializable<T>: the serializable mark. A record carries it where it is defined, naming itself:
//
//     class CurrencyData {
//     public:
//         using SerializableMark = CurrencyData;
//         ...
//
// The mark is not inherited: a derived record that does not declare its own inherits its base's,
// which names the base, so the derived record is not marked. Numbers, enums and std::string are
// serializable; std::vector<T>, std::optional<T> and std::unique_ptr<T> are when T is. A type
// that cannot carry the mark (one from another library) may specialize the trait.

#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace Engine {

template <class T>
struct IsSerializable
    : std::bool_constant<std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_same_v<T, std::string>> {};

template <class T>
requires std::is_class_v<T> && requires {
    typename T::SerializableMark;
}
struct IsSerializable<T> : std::is_same<typename T::SerializableMark, T> {};

template <class T, class A>
struct IsSerializable<std::vector<T, A>> : IsSerializable<T> {};

template <class T>
struct IsSerializable<std::optional<T>> : IsSerializable<T> {};

template <class T>
struct IsSerializable<std::unique_ptr<T>> : IsSerializable<T> {};

template <class T>
inline constexpr bool IsSerializableV = IsSerializable<std::remove_cv_t<T>>::value;

}  // namespace Engine
