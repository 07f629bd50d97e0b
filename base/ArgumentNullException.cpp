/*
 * Forwards each constructor's arguments to ArgumentException, which stores the parameter name and
 * formats it; this class adds no state, only its own type name.
 */
#include "base/ArgumentNullException.h"

#include <utility>

namespace Base {

ArgumentNullException::ArgumentNullException(std::string message) : ArgumentException(std::move(message)) {}

ArgumentNullException::ArgumentNullException(std::string message, std::exception_ptr innerException)
    : ArgumentException(std::move(message), std::move(innerException)) {}

ArgumentNullException::ArgumentNullException(std::string message, std::string paramName)
    : ArgumentException(std::move(message), std::move(paramName)) {}

ArgumentNullException::ArgumentNullException(std::string message, std::string paramName,
                                             std::exception_ptr innerException)
    : ArgumentException(std::move(message), std::move(paramName), std::move(innerException)) {}

// Spelled out by hand, so a derived class without its own override would report this name.
std::string ArgumentNullException::TypeName() const {
    return "Base::ArgumentNullException";
}

}  // namespace Base
