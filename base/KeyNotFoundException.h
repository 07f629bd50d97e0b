// A lookup by key found nothing under that key.
#pragma once

#include "base/Exception.h"

namespace Base {

class KeyNotFoundException : public Exception {
public:
    KeyNotFoundException() = default;
    explicit KeyNotFoundException(std::string message);
    KeyNotFoundException(std::string message, std::exception_ptr innerException);

    std::string TypeName() const override;
};

}  // namespace Base
