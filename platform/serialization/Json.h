#pragma once
// The JSON value the serializer builds and reads: nlohmann's, with object members kept in the order
// they were written (so "$type" stays first, and a converter may read "the first property").

#include <nlohmann/json.hpp>

namespace Engine {

using Json = nlohmann::ordered_json;

}  // namespace Engine
