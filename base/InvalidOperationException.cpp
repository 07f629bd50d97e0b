/*
 * Both constructors move their arguments into Exception, so this type holds no data of its own,
 * and TypeName answers with a literal that has to match the class name.
 */
#include "base/InvalidOperationException.h"

#include <utility>

namespace Base {

InvalidOperationException::InvalidOperationException(std::string message) : Exception(std::move(message)) {}

InvalidOperationException::InvalidOperationException(std::string message, std::exception_ptr innerException)
    : Exception(std::move(message), std::move(innerException)) {}

std::string InvalidOperationException::TypeName() const {
    return "Base::InvalidOperationException";
}

}  // namespace Base
