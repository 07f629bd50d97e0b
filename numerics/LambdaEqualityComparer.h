// An equality comparer made of two callbacks, one for equality and one for the hash code; usable
// as the equality and hash of standard unordered containers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "base/ArgumentNullException.h"
#include "numerics/Resources/ResourceManager.h"

namespace Thistle::Numerics {

template <class T>
using ComparerMethod = std::function<bool(const T&, const T&)>;

template <class T>
using GetHashCodeMethod = std::function<std::int32_t(const T&)>;

template <class T>
class LambdaEqualityComparer {
public:
    // Both callbacks are required (argument-null error "comparer" or "hasher").
    LambdaEqualityComparer(ComparerMethod<T> comparer, GetHashCodeMethod<T> hasher)
        : comparer_(std::move(comparer)), hasher_(std::move(hasher)) {
        if (!comparer_) ThrowNull("comparer");
        if (!hasher_) ThrowNull("hasher");
    }

    const ComparerMethod<T>& Comparer() const { return comparer_; }
    const GetHashCodeMethod<T>& Hasher() const { return hasher_; }

    bool Equals(const T& x, const T& y) const { return comparer_(x, y); }
    std::int32_t GetHashCode(const T& value) const { return hasher_(value); }
    std::string ToString() const { return "{LambdaEqualityComparer}"; }

    // The standard container protocols: equality of two values, hash of one.
    bool operator()(const T& x, const T& y) const { return Equals(x, y); }
    std::size_t operator()(const T& value) const {
        return static_cast<std::size_t>(static_cast<std::uint32_t>(GetHashCode(value)));
    }

private:
    [[noreturn]] static void ThrowNull(const char* name) {
        throw Base::ArgumentNullException(Resources::ResourceManager::GetMessage("ArgNull_Param", name),
                                          name);
    }

    ComparerMethod<T> comparer_;
    GetHashCodeMethod<T> hasher_;
};

}  // namespace Thistle::Numerics
