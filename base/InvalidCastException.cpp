/*
 * Construction is left to Exception, which takes over the moved message and inner exception;
 * TypeName returns a fixed literal, so renaming the class needs an edit there.
 */
#include "base/InvalidCastException.h"

#include <utility>

namespace Base {

InvalidCastException::InvalidCastException(std::string message) : Exception(std::move(message)) {}

InvalidCastException::InvalidCastException(std::string message, std::exception_ptr innerException)
    : Exception(std::move(message), std::move(innerException)) {}

std::string InvalidCastException::TypeName() const {
    return "Base::InvalidCastException";
}

}  // namespace Base
