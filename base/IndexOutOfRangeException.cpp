/*
 * The constructors pass their arguments on to Exception and keep nothing here, while TypeName
 * overrides the reported name with a literal that must follow any renaming.
 */
#include "base/IndexOutOfRangeException.h"

#include <utility>

namespace Base {

IndexOutOfRangeException::IndexOutOfRangeException(std::string message) : Exception(std::move(message)) {}

IndexOutOfRangeException::IndexOutOfRangeException(std::string message, std::exception_ptr innerException)
    : Exception(std::move(message), std::move(innerException)) {}

std::string IndexOutOfRangeException::TypeName() const {
    return "Base::IndexOutOfRangeException";
}

}  // namespace Base
