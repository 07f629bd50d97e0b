/*
 * Passes an exact rational through decimal text, in a one-property JSON object. Both directions
 * receive an untyped pointer and cast it straight to BigRational, so they may be called only for
 * the type that CanConvert accepts. Writing cuts the number to a fixed count of decimals, while
 * reading checks the token's shape first and parses last.
 */
#include "helper/BigRationalConverter.h"

#include <string>

#include "base/ArgumentOutOfRangeException.h"
#include "base/Culture.h"
#include "base/InvalidCastException.h"
#include "platform/serialization/JsonSerializer.h"

namespace Bramble::Helper {

namespace {

using Thistle::Numerics::BigRational;

// Limits writing only; ReadJson sets no limit on the decimals it takes in.
constexpr unsigned kSavedDecimals = 2;

}  // namespace

const BigRationalConverter& BigRationalConverter::Instance() {
    // Built on the first call and shared afterwards; C++ makes this initialisation thread-safe.
    static const BigRationalConverter instance;
    return instance;
}

bool BigRationalConverter::CanConvert(const std::type_info& type) const {
    return type == typeid(BigRational);
}

Engine::Json BigRationalConverter::WriteJson(const void* value, const std::type_info&,
                                             const Engine::JsonSerializer&) const {
    const auto& rational = *static_cast<const BigRational*>(value);
    Engine::Json object = Engine::Json::object();
    object["rationalValue"] = rational.ToDecimalString(kSavedDecimals, &Base::Culture::Invariant());
    return object;
}

void BigRationalConverter::ReadJson(const Engine::Json& token, const std::type_info&, void* value,
                                    const Engine::JsonSerializer&) const {
    if (!token.is_object())
        throw Base::InvalidCastException(std::string("expected an object, got ") +
                                         Engine::JsonSerializer::KindName(token));
    // Must come before the read below, since an empty object has no first property to refer to.
    if (token.empty())
        throw Base::ArgumentOutOfRangeException("the object has no property to read the number from",
                                                "index");
    const Engine::Json& first = token.begin().value();
    // The target is assigned only once the parse has returned, so a token or text that throws
    // leaves the old value in place.
    std::string text;
    if (first.is_string())
        text = first.get<std::string>();
    else if (first.is_number())
        text = first.dump();
    else
        throw Base::InvalidCastException(std::string("expected a string or a number, got ") +
                                         Engine::JsonSerializer::KindName(first));
    *static_cast<BigRational*>(value) =
        BigRational::Parse(text, "0123456789", 10, &Base::Culture::Invariant());
}

}  // namespace Bramble::Helper
