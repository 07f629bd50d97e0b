#pragma once
// Writing a value through its field list as JSON tokens (JsonSerializer::Write). Internal to
// platform/.

#include "platform/serialization/Json.h"

namespace Engine {
class JsonRoot;
class JsonSerializer;
}  // namespace Engine

namespace Engine::JsonSerialization {

Json WriteFields(const JsonSerializer& serializer, const JsonRoot& root);

}  // namespace Engine::JsonSerialization
