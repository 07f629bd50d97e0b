/*
 * Implements an exception that can carry a parameter name beside its message. Constructors pass
 * the message and inner exception to Exception and keep the name here; Details turns it into a
 * suffix.
 */
#include "base/ArgumentException.h"

#include <utility>

namespace Base {

ArgumentException::ArgumentException(std::string message) : Exception(std::move(message)) {}

ArgumentException::ArgumentException(std::string message, std::exception_ptr innerException)
    : Exception(std::move(message), std::move(innerException)) {}

ArgumentException::ArgumentException(std::string message, std::string paramName)
    : Exception(std::move(message)), _paramName(std::move(paramName)) {}

ArgumentException::ArgumentException(std::string message, std::string paramName,
                                     std::exception_ptr innerException)
    : Exception(std::move(message), std::move(innerException)), _paramName(std::move(paramName)) {}

std::string ArgumentException::TypeName() const {
    return "Base::ArgumentException";
}

// The name "scale" gives " (Parameter 'scale')"; an empty name gives no suffix.
std::string ArgumentException::Details() const {
    return _paramName.empty() ? std::string() : " (Parameter '" + _paramName + "')";
}

}  // namespace Base
