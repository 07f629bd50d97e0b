#pragma once
// Reading JSON tokens into a value through its field list (JsonSerializer::Read). Internal to
// platform/.

#include "platform/serialization/Json.h"

namespace Engine {
class JsonRoot;
class JsonSerializer;
}  // namespace Engine

namespace Engine::JsonSerialization {

void ReadFields(const JsonSerializer& serializer, const Json& token, const JsonRoot& root);

}  // namespace Engine::JsonSerialization
