// The root of every error kind the layers throw: a message, an optional inner error, and a text
// form that names the kind. Catch `Base::Exception` to catch anything the project itself raises.
#pragma once

#include <exception>
#include <string>

namespace Base {

class Exception : public std::exception {
public:
    Exception() = default;
    explicit Exception(std::string message);
    Exception(std::string message, std::exception_ptr innerException);

    // The message as given; empty when none was.
    const std::string& Message() const { return _message; }
    // The error that caused this one, or null.
    const std::exception_ptr& InnerException() const { return _innerException; }

    const char* what() const noexcept override { return _message.c_str(); }

    // The qualified name of the kind, e.g. "Base::ArgumentException".
    virtual std::string TypeName() const;
    // "<kind>: <message>", then the inner error's text form after " ---> ".
    virtual std::string ToString() const;

protected:
    // The kind-specific middle part of ToString (the parameter name of argument errors).
    virtual std::string Details() const { return {}; }

private:
    std::string _message;
    std::exception_ptr _innerException;
};

}  // namespace Base
