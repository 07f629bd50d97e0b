/*
 * Passes message and cause to the base exception and keeps only the function text itself.
 */
#include "numerics/FunctionException.h"

#include <utility>

namespace Thistle::Numerics {

FunctionException::FunctionException(std::string message) : Exception(std::move(message)) {}

FunctionException::FunctionException(std::string message, std::exception_ptr innerException)
    : Exception(std::move(message), std::move(innerException)) {}

// With two strings the function comes first and the message second, so swapping them still
// compiles.
FunctionException::FunctionException(std::string function, std::string message)
    : Exception(std::move(message)), _function(std::move(function)) {}

FunctionException::FunctionException(std::string function, std::string message,
                                     std::exception_ptr innerException)
    : Exception(std::move(message), std::move(innerException)), _function(std::move(function)) {}

// The name is a literal, so renaming the class or its namespace means changing it here too.
std::string FunctionException::TypeName() const {
    return "Thistle::Numerics::FunctionException";
}

}  // namespace Thistle::Numerics
