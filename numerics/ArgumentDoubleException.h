// A value occurs twice where duplicates are forbidden (a set that refuses them, a digit alphabet).
#pragma once

#include "base/Exception.h"

namespace Thistle::Numerics {

class ArgumentDoubleException : public Base::Exception {
public:
    ArgumentDoubleException() = default;
    explicit ArgumentDoubleException(std::string message);
    ArgumentDoubleException(std::string message, std::exception_ptr innerException);

    std::string TypeName() const override;
};

}  // namespace Thistle::Numerics
