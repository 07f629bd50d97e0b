/*
 * Forwards the message, and the inner exception when one is given, to the Exception base, and
 * reports the class's qualified name through TypeName.
 */
#include "numerics/ArgumentDoubleException.h"

#include <utility>

namespace Thistle::Numerics {

ArgumentDoubleException::ArgumentDoubleException(std::string message) : Exception(std::move(message)) {}

ArgumentDoubleException::ArgumentDoubleException(std::string message, std::exception_ptr innerException)
    : Exception(std::move(message), std::move(innerException)) {}

std::string ArgumentDoubleException::TypeName() const {
    return "Thistle::Numerics::ArgumentDoubleException";
}

}  // namespace Thistle::Numerics
