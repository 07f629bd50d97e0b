// The object is not in a state in which the call can succeed (a resource that failed to load, for one).
#pragma once

#include "base/Exception.h"

namespace Base {

class InvalidOperationException : public Exception {
public:
    InvalidOperationException() = default;
    explicit InvalidOperationException(std::string message);
    InvalidOperationException(std::string message, std::exception_ptr innerException);

    std::string TypeName() const override;
};

}  // namespace Base
