// The kit's JSON conversion of save games: every object goes to text and back through one set of
// serializer settings, absent until Init. Without them the serializer's defaults apply (no type
// names: reading builds the declared types); Init makes every object carry "$type" and every
// collection "$type" and "$values", so records held through a base come back as their own types.
//
// Whatever the settings, the huge numbers of the idle records go through their field converter and
// every BigRational through BigRationalConverter. The kit's records are registered for type names
// on first use (RegisterHelperRecords), so a save written with them reads back.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/serialization/JsonSerializer.h"
#include "platform/serialization/JsonSerializerSettings.h"

namespace Bramble::Helper {

class SerializationManager {
public:
    SerializationManager() = delete;

    // Settings with type-name handling "all".
    static void Init();
    // Back to no settings (tests and tools that need the defaults again).
    static void Reset();
    // The settings every conversion uses; empty until Init.
    static const std::optional<Engine::JsonSerializerSettings>& Settings() { return settings; }

    template <class T>
    static std::string SerializeObject(const T& value) {
        return Serializer().Serialize(value);
    }
    // Serializer errors pass through: FormatException, InvalidCastException and the converters'
    // kinds, each naming the JSON path (see JsonSerializer.h).
    template <class T>
    static T DeserializeObject(std::string_view text) {
        return Serializer().Deserialize<T>(text);
    }

    // The serializer of deep copies (ObjectCopier): the current settings, with type names at least
    // where a record is held through a base of another type, so a copy keeps every record's type.
    static Engine::JsonSerializer CopySerializer();

private:
    static const Engine::JsonSerializer& Serializer();

    static inline std::optional<Engine::JsonSerializerSettings> settings;
};

}  // namespace Bramble::Helper
