/*
 * Answers the questions the JSON code shares: whether bytes are valid UTF-8, which C++ type a
 * field slot holds and which converter handles it. The type from TypeOfSlot is what
 * SettingsConverter can be asked about for plain fields. Converted fields go through ConverterOf,
 * which tries three sources and fails if none fits.
 */
#include "platform/serialization/internal/JsonFieldForms.h"

#include <cstdint>

#include "platform/data/ActionList.h"
#include "platform/data/TypeName.h"
#include "platform/serialization/JsonConverter.h"
#include "platform/serialization/internal/JsonPathErrors.h"

namespace Engine::JsonSerialization {

bool ValidUtf8(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        size_t n = 0;
        uint32_t cp = 0;
        // The lead byte gives n, the number of continuation bytes, and the top bits of cp. For C3
        // A9, n is 1 and cp starts at 3; the second byte adds 0x29, giving (3 << 6) | 0x29 = 0xE9.
        // A stray continuation byte, or a lead of F8 and up, matches no pattern and fails.
        if ((c >> 5) == 0x6) {
            n = 1;
            cp = c & 0x1Fu;
        } else if ((c >> 4) == 0xE) {
            n = 2;
            cp = c & 0x0Fu;
        } else if ((c >> 3) == 0x1E) {
            n = 3;
            cp = c & 0x07u;
        } else {
            return false;
        }
        // Catches a sequence cut off by the end of the string before s[i + k] is read.
        if (s.size() - i <= n) return false;
        for (size_t k = 1; k <= n; ++k) {
            const auto d = static_cast<unsigned char>(s[i + k]);
            if ((d >> 6) != 0x2) return false;
            cp = (cp << 6) | (d & 0x3Fu);
        }
        // Overlong forms, surrogates and values beyond the code space are not UTF-8.
        if ((n == 1 && cp < 0x80) || (n == 2 && cp < 0x800) || (n == 3 && cp < 0x10000) || cp > 0x10FFFF ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += n + 1;
    }
    return true;
}

const std::type_info& TypeOfSlot(const FieldSlot& slot) {
    switch (slot.kind) {
        case FieldKind::Bool:
            return typeid(bool);
        case FieldKind::Int:
            return typeid(int);
        case FieldKind::Float:
            return typeid(float);
        case FieldKind::Double:
            return typeid(double);
        case FieldKind::String:
            return typeid(std::string);
        case FieldKind::Vector2:
            return typeid(Vector2);
        case FieldKind::Vector3:
            return typeid(Vector3);
        case FieldKind::Vector4:
            return typeid(Vector4);
        case FieldKind::Quaternion:
            return typeid(Quaternion);
        case FieldKind::Color:
            return typeid(Color);
        case FieldKind::Enum:
            return *slot.Enum().type;
        case FieldKind::Ref:
            return typeid(void);  // no converter takes scene references
        case FieldKind::List:
            return *slot.List().type;
        case FieldKind::Record:
            return *slot.Record().type;
        case FieldKind::Actions:
            return typeid(ActionList);
    }
    return typeid(void);
}

const JsonConverter* SettingsConverter(const JsonSerializerSettings& settings, const std::type_info& type) {
    // List order decides when several accept the type; null entries are skipped.
    for (const JsonConverter* c : settings.converters)
        if (c && c->CanConvert(type)) return c;
    return nullptr;
}

const JsonConverter& ConverterOf(const JsonSerializerSettings& settings, const ExtraSlot& slot,
                                 const Path& path) {
    const ConvertedOps& ops = slot.Converted();
    // The field's own converter wins, then the settings, then the type's. The winner is checked
    // against the type afterwards, because a field's converter was picked without asking it.
    const JsonConverter* c = slot.converter;
    if (!c) c = SettingsConverter(settings, *ops.type);
    if (!c) c = ops.typeConverter();
    if (!c) FailOperation(path, TypeName::Of(*ops.type) + " has no converter");
    if (!c->CanConvert(*ops.type))
        FailOperation(path, "the field's converter does not convert " + TypeName::Of(*ops.type));
    return *c;
}

}  // namespace Engine::JsonSerialization
