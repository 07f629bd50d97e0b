/*
 * Message and inner exception go straight to Exception; what this adds is the qualified name
 * TypeName reports, a hand-written literal to change with the class.
 */
#include "base/FormatException.h"

#include <utility>

namespace Base {

FormatException::FormatException(std::string message) : Exception(std::move(message)) {}

FormatException::FormatException(std::string message, std::exception_ptr innerException)
    : Exception(std::move(message), std::move(innerException)) {}

std::string FormatException::TypeName() const {
    return "Base::FormatException";
}

}  // namespace Base
