#pragma once
// JsonConverter: writes and reads the JSON form of values of the types it accepts, in place of the
// serializer's own form. A converter is attached to a field (Reflector::Field(name, value,
// converter)), to a type (JsonTypeConverter<T>), or given in the settings for every value of the
// types it accepts; JsonSerializer.h says which one wins.
//
// Converters are stateless and outlive every serializer that uses them (a static instance each).
// A converter raises the error kind its value's form calls for with a message that says what is
// wrong ("expected a string, got a number"); the serializer puts the path of the value in front
// ("$.productionIncome.upgradeCost: expected a string, got a number") and keeps the kind.

#include <typeinfo>

#include "platform/serialization/Json.h"

namespace Engine {

class JsonSerializer;

class JsonConverter {
public:
    virtual ~JsonConverter() = default;

    // True for the types whose values this converter writes and reads.
    virtual bool CanConvert(const std::type_info& type) const = 0;
    // The JSON form of *value, an object of `type` (one that CanConvert accepts).
    virtual Json WriteJson(const void* value, const std::type_info& type,
                           const JsonSerializer& serializer) const = 0;
    // Sets *value, an object of `type`, from token; a token it cannot read raises an error.
    virtual void ReadJson(const Json& token, const std::type_info& type, void* value,
                          const JsonSerializer& serializer) const = 0;
};

}  // namespace Engine
