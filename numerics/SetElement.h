// How the set types (Interval, ListSet) treat their elements: ordering and equality through the
// number interfaces (IsSmaller, IsEqual ...) when the element type has them and through the operators
// otherwise, the element's number domain, its hash code and its text. Machine numbers are elements
// too: an integer lies in the naturals (without zero when positive) or the integers, a finite
// floating value in the reals.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <type_traits>

#include "base/NumberText.h"
#include "numerics/DomainSet.h"
#include "numerics/Extensions_.h"

namespace Thistle::Numerics {

class SetElement {
public:
    SetElement() = delete;

    template <class T>
    static bool Less(const T& a, const T& b) {
        if constexpr (requires { a.IsSmaller(b); }) {
            return a.IsSmaller(b);
        } else {
            return a < b;
        }
    }

    template <class T>
    static bool Greater(const T& a, const T& b) {
        if constexpr (requires { a.IsGreater(b); }) {
            return a.IsGreater(b);
        } else {
            return a > b;
        }
    }

    template <class T>
    static bool Equal(const T& a, const T& b) {
        if constexpr (requires { a.IsEqual(b); }) {
            return a.IsEqual(b);
        } else {
            return a == b;
        }
    }

    template <class T>
    static bool InDomain(const T& value, const DomainSet& domain) {
        if constexpr (requires { value.IsInDomain(domain); }) {
            return value.IsInDomain(domain);
        } else if constexpr (std::is_integral_v<T>) {
            if (value > 0) return domain.IsInSet(DomainSets::NaturalWithoutZero);
            if (value == 0) return domain.IsInSet(DomainSets::Natural);
            return domain.IsInSet(DomainSets::Integer);
        } else if constexpr (std::is_floating_point_v<T>) {
            return std::isfinite(value) && domain.IsInSet(DomainSets::Real);
        } else {
            return domain.IsInSet(DomainSets::Real);
        }
    }

    template <class T>
    static std::int32_t Hash(const T& value) {
        return Extensions_::HashOf(value);
    }

    // The element's text in the current culture.
    template <class T>
    static std::string Text(const T& value) {
        if constexpr (requires { value.ToString(); }) {
            return value.ToString();
        } else if constexpr (std::is_floating_point_v<T>) {
            return Base::NumberText::FormatDouble(static_cast<double>(value));
        } else if constexpr (std::is_integral_v<T>) {
            return std::to_string(value);
        } else {
            return std::string(value);
        }
    }
};

}  // namespace Thistle::Numerics
