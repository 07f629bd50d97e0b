// An argument was rejected. Carries the name of the parameter that was wrong, when the check names one.
#pragma once

#include <utility>

#include "base/Exception.h"

namespace Base {

class ArgumentException : public Exception {
public:
    ArgumentException() = default;
    explicit ArgumentException(std::string message);
    ArgumentException(std::string message, std::exception_ptr innerException);
    // Note the order: message first, then the parameter name, for every argument kind.
    ArgumentException(std::string message, std::string paramName);
    ArgumentException(std::string message, std::string paramName, std::exception_ptr innerException);

    // The rejected parameter's name; empty when the check gave none.
    const std::string& ParamName() const { return _paramName; }

    std::string TypeName() const override;

protected:
    // Only derived classes that build the name from parts (two parameters) set it late.
    void SetParamName(std::string paramName) { _paramName = std::move(paramName); }
    std::string Details() const override;

private:
    std::string _paramName;
};

}  // namespace Base
