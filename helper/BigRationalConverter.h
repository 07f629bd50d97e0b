// The JSON form of an exact rational in save games, attached to the type: every BigRational field of
// a record is written and read through it. The form is an object with one property,
// {"rationalValue": "12.50"}: the number with two decimals, truncated (1/3 is "0.33" and reads back
// as 33/100).
//
// Reading takes the first property of the object, whatever its name: its string, or a number's
// text, read as a decimal number. An object with no property raises ArgumentOutOfRangeException;
// another kind of token raises InvalidCastException; a text that is no number the rational parser's
// error. Like the huge-number converter it always writes and reads the invariant culture's "." and
// no group separators, so saves read back under every display culture.
#pragma once

#include <typeinfo>

#include "numerics/BigRational.h"
#include "platform/data/JsonTypeConverter.h"
#include "platform/serialization/JsonConverter.h"

namespace Bramble::Helper {

class BigRationalConverter final : public Engine::JsonConverter {
public:
    static const BigRationalConverter& Instance();

    // Only BigRational.
    bool CanConvert(const std::type_info& type) const override;
    Engine::Json WriteJson(const void* value, const std::type_info& type,
                           const Engine::JsonSerializer& serializer) const override;
    void ReadJson(const Engine::Json& token, const std::type_info& type, void* value,
                  const Engine::JsonSerializer& serializer) const override;
};

}  // namespace Bramble::Helper

namespace Engine {

template <>
struct JsonTypeConverter<Thistle::Numerics::BigRational> {
    static const JsonConverter& Get() { return Bramble::Helper::BigRationalConverter::Instance(); }
};

}  // namespace Engine
