/*
 * Builds an exception from a message and an optional inner exception; Decimal::Parse throws it
 * when a number is too large to hold.
 */
#include "base/ArithmeticException.h"

#include <utility>

namespace Base {

ArithmeticException::ArithmeticException(std::string message) : Exception(std::move(message)) {}

ArithmeticException::ArithmeticException(std::string message, std::exception_ptr innerException)
    : Exception(std::move(message), std::move(innerException)) {}

std::string ArithmeticException::TypeName() const {
    return "Base::ArithmeticException";
}

}  // namespace Base
