// Two arguments that must agree (dimensions, sizes) do not. Names both parameters and, when the caller
// gives them, keeps both values.
#pragma once

#include <any>
#include <string>

#include "base/ArgumentException.h"

namespace Thistle::Numerics {

class ArgumentDifferentException : public Base::ArgumentException {
public:
    ArgumentDifferentException() = default;
    explicit ArgumentDifferentException(std::string message);
    ArgumentDifferentException(std::string message, std::exception_ptr innerException);
    // The parameter name becomes parameter1 + " / " + parameter2.
    ArgumentDifferentException(std::string message, std::string parameter1, std::string parameter2);
    ArgumentDifferentException(std::string message, std::string parameter1, std::string parameter2,
                               std::any value1, std::any value2);

    const std::string& Parameter1() const { return _parameter1; }
    const std::string& Parameter2() const { return _parameter2; }
    // Empty when the caller gave no values.
    const std::any& Value1() const { return _value1; }
    const std::any& Value2() const { return _value2; }

    std::string TypeName() const override;

private:
    std::string _parameter1;
    std::string _parameter2;
    std::any _value1;
    std::any _value2;
};

}  // namespace Thistle::Numerics
