// An arithmetic operation could not be carried out (a sum, a divisor or an integer text that is not valid).
#pragma once

#include "base/Exception.h"

namespace Base {

class ArithmeticException : public Exception {
public:
    ArithmeticException() = default;
    explicit ArithmeticException(std::string message);
    ArithmeticException(std::string message, std::exception_ptr innerException);

    std::string TypeName() const override;
};

}  // namespace Base
