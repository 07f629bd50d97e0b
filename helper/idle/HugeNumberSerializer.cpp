/*
 * Carries huge numbers between record fields and JSON strings. WriteJson and ReadJson unwrap the
 * optional case and leave the text to ToText and FromText, which share one culture so that both
 * directions agree. The value pointer is untyped, so the type passed with it must describe what it
 * really points to.
 */
#include "helper/idle/HugeNumberSerializer.h"

#include <optional>

#include "base/Culture.h"
#include "base/InvalidCastException.h"
#include "numerics/BigRational.h"
#include "platform/serialization/JsonSerializer.h"

namespace Bramble::Helper::Idle {

namespace {

// Anything nearer to zero than 0.001 is saved as zero: 0.0004 is written as "0.000".
constexpr unsigned kSavedDecimals = 3;

using OptionalHuge = std::optional<HugeNumber>;

}  // namespace

const HugeNumberSerializer& HugeNumberSerializer::Instance() {
    // Built on the first call and kept until the program ends, so field lists may hold the
    // reference.
    static const HugeNumberSerializer instance;
    return instance;
}

std::string HugeNumberSerializer::ToText(const HugeNumber& value) {
    return value.GetValue().ToDecimalString(kSavedDecimals, &Base::Culture::Invariant());
}

HugeNumber HugeNumberSerializer::FromText(std::string_view text) {
    return HugeNumber(
        Thistle::Numerics::BigRational::Parse(text, "0123456789", 10, &Base::Culture::Invariant()));
}

bool HugeNumberSerializer::CanConvert(const std::type_info& type) const {
    return type == typeid(HugeNumber) || type == typeid(OptionalHuge);
}

Engine::Json HugeNumberSerializer::WriteJson(const void* value, const std::type_info& type,
                                             const Engine::JsonSerializer&) const {
    if (type == typeid(OptionalHuge)) {
        const auto& optional = *static_cast<const OptionalHuge*>(value);
        if (!optional) return nullptr;
        return ToText(*optional);
    }
    // Any type but the optional is taken for a HugeNumber, so callers must keep to the types
    // CanConvert accepts.
    return ToText(*static_cast<const HugeNumber*>(value));
}

void HugeNumberSerializer::ReadJson(const Engine::Json& token, const std::type_info& type, void* value,
                                    const Engine::JsonSerializer&) const {
    const bool optional = type == typeid(OptionalHuge);
    // Null for a plain HugeNumber is not caught here and fails the string check below.
    if (optional && token.is_null()) {
        static_cast<OptionalHuge*>(value)->reset();
        return;
    }
    if (!token.is_string())
        throw Base::InvalidCastException(std::string("expected a string, got ") +
                                         Engine::JsonSerializer::KindName(token));
    // Parsed into a local first: if the text is bad, the exception leaves the target with its
    // former value.
    HugeNumber number = FromText(token.get_ref<const std::string&>());
    if (optional)
        *static_cast<OptionalHuge*>(value) = std::move(number);
    else
        *static_cast<HugeNumber*>(value) = std::move(number);
}

}  // namespace Bramble::Helper::Idle
