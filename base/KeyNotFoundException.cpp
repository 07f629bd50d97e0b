/*
 * Text and inner exception are moved on to Exception, and TypeName supplies the
 * namespace-qualified name as a literal, which does not change by itself with the class.
 */
#include "base/KeyNotFoundException.h"

#include <utility>

namespace Base {

KeyNotFoundException::KeyNotFoundException(std::string message) : Exception(std::move(message)) {}

KeyNotFoundException::KeyNotFoundException(std::string message, std::exception_ptr innerException)
    : Exception(std::move(message), std::move(innerException)) {}

std::string KeyNotFoundException::TypeName() const {
    return "Base::KeyNotFoundException";
}

}  // namespace Base
