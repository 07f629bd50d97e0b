#pragma once
// JsonSerializer: save-game JSON of records, written and read through the same field lists that scene
// files use (Fields(Reflector&), see Reflector.h), under a JsonSerializerSettings.
//
// What it writes, by field form:
//   bool, int, double, std::string     true/false, integers, numbers, strings
//   float                              its shortest text (1.15f is 1.15, not 1.149999976158142)
//   NaN and the infinities             the strings "NaN", "Infinity", "-Infinity" (read back too)
//   enum                               its integer value (names are read too when the enum has them)
//   Vector2/3/4, Quaternion, Color     arrays of 2, 3, 4, 4 (x, y, z, w) and 4 (r, g, b, a) numbers
//   record                             an object of its fields in list order
//   std::unique_ptr<R>                 the held record's object (the fields of its own type), or null
//   std::vector<T>                     an array
//   converted values                   whatever the converter writes, left as it is (no "$type")
// Scene references and action lists have no save-game form: writing or reading one is refused.
//
// Converters, first that applies: the field's own, then the settings' converters that accept the
// value's type, then the one attached to the type (JsonTypeConverter<T>). Records held through a
// base pointer are not offered to the settings' converters.
//
// Type names: see TypeNameHandling. Records named in "$type" are looked up in SerializableTypes; a
// "$type" member may stand anywhere in an object when reading.
//
// Reading builds a fresh value: members that are absent leave the field's default; anything that
// does not fit throws, naming the JSON path of the value ("$.productionIncome.upgradeCost"), and
// the caller's data is never half-changed:
//   not JSON, a key twice, nesting deeper than 256, an unknown member,
//   a missing or unknown "$type", a collection object without "$values"    Base::FormatException
//   a token of the wrong kind for the field, a number out of its range,
//   a "$type" that the field cannot hold                                    Base::InvalidCastException
//   a scene reference or action list, an unregistered type to be named     Base::InvalidOperationException
// Errors raised by converters keep their kind and get the path in front of their message.

#include <string>
#include <string_view>
#include <utility>

#include "platform/serialization/Json.h"
#include "platform/serialization/JsonRoot.h"
#include "platform/serialization/JsonSerializerSettings.h"

namespace Engine {

class JsonSerializer {
public:
    JsonSerializer() = default;
    explicit JsonSerializer(JsonSerializerSettings settings) : settings_(std::move(settings)) {}

    const JsonSerializerSettings& Settings() const { return settings_; }

    // The JSON text of value.
    template <class T>
    std::string Serialize(const T& value) const {
        return Dump(ToJson(value));
    }
    // A new T read from JSON text.
    template <class T>
    T Deserialize(std::string_view text) const {
        return FromJson<T>(Parse(text));
    }

    template <class T>
    Json ToJson(const T& value) const {
        // Writing only reads through the slot; the Reflector hands out mutable slots for every use.
        const JsonRoot root(const_cast<T&>(value));
        return Write(root);
    }
    template <class T>
    T FromJson(const Json& token) const {
        T value{};
        const JsonRoot root(value);
        Read(token, root);
        return value;
    }

    // Strict JSON (no comments, nothing after the value, no key twice in an object).
    Json Parse(std::string_view text) const;
    // Text in the settings' formatting.
    std::string Dump(const Json& token) const;

    // "null", "a boolean", "a number", "a string", "an array", "an object": for messages.
    static const char* KindName(const Json& token);

private:
    Json Write(const JsonRoot& root) const;
    void Read(const Json& token, const JsonRoot& root) const;

    JsonSerializerSettings settings_;
};

}  // namespace Engine
