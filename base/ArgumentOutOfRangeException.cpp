/*
 * Passes messages, parameter names and inner exceptions on to ArgumentException and supplies its
 * own type name. Decimal throws it for a scale outside 0 to 28, naming the parameter "scale".
 */
#include "base/ArgumentOutOfRangeException.h"

#include <utility>

namespace Base {

ArgumentOutOfRangeException::ArgumentOutOfRangeException(std::string message)
    : ArgumentException(std::move(message)) {}

ArgumentOutOfRangeException::ArgumentOutOfRangeException(std::string message,
                                                         std::exception_ptr innerException)
    : ArgumentException(std::move(message), std::move(innerException)) {}

// With two strings the message comes first; swapping them still compiles but puts the text into
// the parameter suffix.
ArgumentOutOfRangeException::ArgumentOutOfRangeException(std::string message, std::string paramName)
    : ArgumentException(std::move(message), std::move(paramName)) {}

ArgumentOutOfRangeException::ArgumentOutOfRangeException(std::string message, std::string paramName,
                                                         std::exception_ptr innerException)
    : ArgumentException(std::move(message), std::move(paramName), std::move(innerException)) {}

std::string ArgumentOutOfRangeException::TypeName() const {
    return "Base::ArgumentOutOfRangeException";
}

}  // namespace Base
