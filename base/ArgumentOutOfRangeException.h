// An argument lay outside the values the operation accepts.
#pragma once

#include "base/ArgumentException.h"

namespace Base {

// Gives range errors their own type under ArgumentException, so a handler for the base type also
// catches them. The parameter name is kept in the base, and only the type name is overridden here.
class ArgumentOutOfRangeException : public ArgumentException {
public:
    ArgumentOutOfRangeException() = default;
    explicit ArgumentOutOfRangeException(std::string message);
    ArgumentOutOfRangeException(std::string message, std::exception_ptr innerException);
    ArgumentOutOfRangeException(std::string message, std::string paramName);
    ArgumentOutOfRangeException(std::string message, std::string paramName,
                                std::exception_ptr innerException);

    std::string TypeName() const override;
};

}  // namespace Base
