// A required argument was missing or empty.
#pragma once

#include "base/ArgumentException.h"

namespace Base {

// Marks a missing argument as its own type, so callers can catch it apart from other argument
// errors or together with them as ArgumentException; it adds no fields.
class ArgumentNullException : public ArgumentException {
public:
    ArgumentNullException() = default;
    explicit ArgumentNullException(std::string message);
    ArgumentNullException(std::string message, std::exception_ptr innerException);
    ArgumentNullException(std::string message, std::string paramName);
    ArgumentNullException(std::string message, std::string paramName, std::exception_ptr innerException);

    std::string TypeName() const override;
};

}  // namespace Base
