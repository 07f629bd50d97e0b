/*
 * Builds the error for an unknown calculator variable: message and inner exception go to
 * Exception, while the name stays here and ToString puts it on a line above the base text.
 */
#include "numerics/VariableNullException.h"

#include <utility>

namespace Thistle::Numerics {

VariableNullException::VariableNullException(std::string name, std::string message,
                                             std::exception_ptr innerException)
    : Exception(std::move(message), std::move(innerException)), _name(std::move(name)) {}

VariableNullException::VariableNullException(std::string name, std::string message)
    : Exception(std::move(message)), _name(std::move(name)) {}

VariableNullException::VariableNullException(std::string name) : _name(std::move(name)) {}

// The qualified name is a literal, so renaming the class means editing it.
std::string VariableNullException::TypeName() const {
    return "Thistle::Numerics::VariableNullException";
}

std::string VariableNullException::ToString() const {
    return "Variable: " + _name + "\n" + Exception::ToString();
}

}  // namespace Thistle::Numerics
