// A calculator variable that does not exist. Its text form leads with the variable's name:
// "Variable: x", a line break, then the general error text.
#pragma once

#include <string>

#include "base/Exception.h"

namespace Thistle::Numerics {

class VariableNullException : public Base::Exception {
public:
    VariableNullException(std::string name, std::string message, std::exception_ptr innerException);
    VariableNullException(std::string name, std::string message);
    // With an empty message.
    explicit VariableNullException(std::string name);

    const std::string& Name() const { return _name; }

    std::string TypeName() const override;
    std::string ToString() const override;

private:
    std::string _name;
};

}  // namespace Thistle::Numerics
