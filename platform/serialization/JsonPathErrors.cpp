/*
 * Raises serialization errors whose message starts with the JSON path of the value concerned. The
 * Fail functions throw a new exception of a fixed kind, while RethrowAt repeats a caught one with
 * the path in front, keeping its kind and attaching the original as the inner exception.
 */
#include "platform/serialization/internal/JsonPathErrors.h"

#include <typeinfo>

#include "base/ArgumentException.h"
#include "base/ArgumentNullException.h"
#include "base/ArgumentOutOfRangeException.h"
#include "base/ArithmeticException.h"
#include "base/FormatException.h"
#include "base/IndexOutOfRangeException.h"
#include "base/InvalidOperationException.h"
#include "base/KeyNotFoundException.h"

namespace Engine::JsonSerialization {

[[noreturn]] void FailCast(const Path& path, const std::string& what) {
    throw Base::InvalidCastException(path.Text() + ": " + what);
}
[[noreturn]] void FailFormat(const Path& path, const std::string& what) {
    throw Base::FormatException(path.Text() + ": " + what);
}
[[noreturn]] void FailOperation(const Path& path, const std::string& what) {
    throw Base::InvalidOperationException(path.Text() + ": " + what);
}

// Call this only inside the handler that caught e: both current_exception and the bare throw at
// the end need an exception being handled.
[[noreturn]] void RethrowAt(const Path& path, const Base::Exception& e) {
    const std::string m = path.Text() + ": " + e.Message();
    const std::exception_ptr inner = std::current_exception();
    const std::type_info& kind = typeid(e);
    // Kept as a lambda because the cast is valid only after the kind has matched one of the three
    // argument exceptions.
    auto param = [&] { return static_cast<const Base::ArgumentException&>(e).ParamName(); };
    if (kind == typeid(Base::InvalidCastException)) throw Base::InvalidCastException(m, inner);
    if (kind == typeid(Base::FormatException)) throw Base::FormatException(m, inner);
    if (kind == typeid(Base::ArithmeticException)) throw Base::ArithmeticException(m, inner);
    if (kind == typeid(Base::InvalidOperationException)) throw Base::InvalidOperationException(m, inner);
    if (kind == typeid(Base::KeyNotFoundException)) throw Base::KeyNotFoundException(m, inner);
    if (kind == typeid(Base::IndexOutOfRangeException)) throw Base::IndexOutOfRangeException(m, inner);
    if (kind == typeid(Base::ArgumentNullException)) throw Base::ArgumentNullException(m, param(), inner);
    if (kind == typeid(Base::ArgumentOutOfRangeException))
        throw Base::ArgumentOutOfRangeException(m, param(), inner);
    if (kind == typeid(Base::ArgumentException)) throw Base::ArgumentException(m, param(), inner);
    if (kind == typeid(Base::Exception)) throw Base::Exception(m, inner);
    // The tests compare exact types, so a class derived from a listed one matches none of them. It
    // leaves here unchanged and without the path, rather than being cut down to its base kind.
    throw;
}

}  // namespace Engine::JsonSerialization
