// An error in a function given as text; keeps the function's text so the caller can show it.
#pragma once

#include <string>

#include "base/Exception.h"

namespace Thistle::Numerics {

class FunctionException : public Base::Exception {
public:
    FunctionException() = default;
    explicit FunctionException(std::string message);
    FunctionException(std::string message, std::exception_ptr innerException);
    FunctionException(std::string function, std::string message);
    FunctionException(std::string function, std::string message, std::exception_ptr innerException);

    const std::string& Function() const { return _function; }

    std::string TypeName() const override;

private:
    std::string _function;
};

}  // namespace Thistle::Numerics
