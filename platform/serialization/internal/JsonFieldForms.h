#pragma once
// The serializer's shared pieces: its reserved keys and depth limit, and how a field's type and
// converter are found. Internal to platform/.

#include <string_view>
#include <typeinfo>

#include "platform/data/Reflector.h"
#include "platform/serialization/JsonSerializerSettings.h"
#include "platform/serialization/internal/JsonPath.h"

namespace Engine {
class JsonConverter;
}  // namespace Engine

namespace Engine::JsonSerialization {

inline constexpr int kMaxDepth = 256;
inline constexpr const char* kTypeKey = "$type";
inline constexpr const char* kValuesKey = "$values";
// Collections are the standard library's: their "$type" names that assembly.
inline constexpr const char* kCollectionAssembly = ", std";

// Whether the bytes are well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool ValidUtf8(std::string_view s);
// The C++ type a field slot holds (converters are chosen by it).
const std::type_info& TypeOfSlot(const FieldSlot& slot);
// The first converter of the settings that converts the type, or nullptr.
const JsonConverter* SettingsConverter(const JsonSerializerSettings& settings, const std::type_info& type);
// The converter of a converted field: its own, else the settings', else its type's; fails when there
// is none or it does not convert the field's type.
const JsonConverter& ConverterOf(const JsonSerializerSettings& settings, const ExtraSlot& slot,
                                 const Path& path);

// NameList: collects the names a field list declares (messages).
class NameList final : public Reflector {
public:
    std::string text;

protected:
    void Visit(const char* name, const FieldSlot&) override { Add(name); }
    void VisitExtra(const char* name, const ExtraSlot&) override { Add(name); }

private:
    void Add(const char* name) {
        if (!name) return;
        if (!text.empty()) text += ", ";
        text += name;
    }
};

}  // namespace Engine::JsonSerialization
