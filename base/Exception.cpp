/*
 * Builds an error's text by walking its chain of inner errors, with virtual calls supplying what
 * differs by kind.
 */
#include "base/Exception.h"

#include <utility>

namespace Base {

Exception::Exception(std::string message) : _message(std::move(message)) {}

Exception::Exception(std::string message, std::exception_ptr innerException)
    : _message(std::move(message)), _innerException(std::move(innerException)) {}

std::string Exception::TypeName() const {
    return "Base::Exception";
}

std::string Exception::ToString() const {
    std::string text = TypeName();
    if (!_message.empty()) text += ": " + _message;
    text += Details();
    if (_innerException) {
        text += " ---> ";
        // An exception_ptr can't be read directly, so it is rethrown; Exception must be caught
        // before its base std::exception, or the inner kind and details would be lost.
        try {
            std::rethrow_exception(_innerException);
        } catch (const Exception& inner) {
            // Recurses, so deeper causes follow in turn, outermost error first.
            text += inner.ToString();
        } catch (const std::exception& inner) {
            text += std::string("std::exception: ") + inner.what();
        } catch (...) {
            text += "unknown error";
        }
    }
    return text;
}

}  // namespace Base
