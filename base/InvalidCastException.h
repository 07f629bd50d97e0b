// A value could not be turned into the type asked for: a JSON token of the wrong kind for the field
// that reads it, for one.
#pragma once

#include "base/Exception.h"

namespace Base {

class InvalidCastException : public Exception {
public:
    InvalidCastException() = default;
    explicit InvalidCastException(std::string message);
    InvalidCastException(std::string message, std::exception_ptr innerException);

    std::string TypeName() const override;
};

}  // namespace Base
