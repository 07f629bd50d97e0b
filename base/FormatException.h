// A text or a format template did not have the expected shape.
#pragma once

#include "base/Exception.h"

namespace Base {

class FormatException : public Exception {
public:
    FormatException() = default;
    explicit FormatException(std::string message);
    FormatException(std::string message, std::exception_ptr innerException);

    std::string TypeName() const override;
};

}  // namespace Base
