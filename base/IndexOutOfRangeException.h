// An index lay outside the bounds of a sequence.
#pragma once

#include "base/Exception.h"

namespace Base {

class IndexOutOfRangeException : public Exception {
public:
    IndexOutOfRangeException() = default;
    explicit IndexOutOfRangeException(std::string message);
    IndexOutOfRangeException(std::string message, std::exception_ptr innerException);

    std::string TypeName() const override;
};

}  // namespace Base
