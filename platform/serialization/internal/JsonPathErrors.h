#pragma once
// The serializer's errors at a path: the message starts with the JSON path of the value, and a
// converter's own errors get the path put in front. Internal to platform/.

#include <exception>
#include <nlohmann/json.hpp>
#include <string>

#include "base/Exception.h"
#include "base/InvalidCastException.h"
#include "platform/serialization/internal/JsonPath.h"

namespace Engine::JsonSerialization {

[[noreturn]] void FailCast(const Path& path, const std::string& what);
[[noreturn]] void FailFormat(const Path& path, const std::string& what);
[[noreturn]] void FailOperation(const Path& path, const std::string& what);
// Called in a catch block: raises the same kind again with the path in front of the message and the
// original as the inner error. Kinds this layer does not know (a library's own) pass unchanged, so
// nothing ever changes a caller's catch.
[[noreturn]] void RethrowAt(const Path& path, const Base::Exception& e);

// Runs a converter, putting the path in front of its errors (same kinds; a JSON library error of a
// converter that read a token as what it is not becomes an invalid cast).
template <class F>
auto CallAddingPath(const Path& path, F&& f) {
    try {
        return f();
    } catch (const Base::Exception& e) {
        RethrowAt(path, e);
    } catch (const nlohmann::json::exception& e) {
        // A converter that read a token as what it is not (get<std::string>() of a number).
        throw Base::InvalidCastException(path.Text() + ": " + e.what(), std::current_exception());
    }
}

}  // namespace Engine::JsonSerialization
