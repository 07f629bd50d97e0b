#pragma once
// JsonTypeConverter<T>: attaches a JSON converter to a type, so that every field of that type is
// written and read through it, whatever record holds it. Declare it beside the converter:
//
//     template <>
//     struct Engine::JsonTypeConverter<Thistle::Numerics::BigRational> {
//         static const Engine::JsonConverter& Get() { return BigRationalConverter::Instance(); }
//     };
//
// A field list that names a field of such a type must see the declaration (include the converter's
// header); without it the field has no form and fails to compile.

namespace Engine {

class JsonConverter;

template <class T>
struct JsonTypeConverter;

}  // namespace Engine
