/*
 * Builds the exception for two arguments that disagree, passing the message on to
 * ArgumentException. The constructor with values delegates to the one with names, so the joined
 * name is made in one place.
 */
#include "numerics/ArgumentDifferentException.h"

#include <utility>

namespace Thistle::Numerics {

ArgumentDifferentException::ArgumentDifferentException(std::string message)
    : ArgumentException(std::move(message)) {}

ArgumentDifferentException::ArgumentDifferentException(std::string message, std::exception_ptr innerException)
    : ArgumentException(std::move(message), std::move(innerException)) {}

// The base is initialised before the members, so both names are still intact when joined ("rows"
// and "columns" give "rows / columns") and are moved from only afterwards.
ArgumentDifferentException::ArgumentDifferentException(std::string message, std::string parameter1,
                                                       std::string parameter2)
    : ArgumentException(std::move(message), parameter1 + " / " + parameter2),
      _parameter1(std::move(parameter1)),
      _parameter2(std::move(parameter2)) {}

ArgumentDifferentException::ArgumentDifferentException(std::string message, std::string parameter1,
                                                       std::string parameter2, std::any value1,
                                                       std::any value2)
    : ArgumentDifferentException(std::move(message), std::move(parameter1), std::move(parameter2)) {
    // Assigned in the body because a delegating constructor cannot also initialise members.
    _value1 = std::move(value1);
    _value2 = std::move(value2);
}

std::string ArgumentDifferentException::TypeName() const {
    return "Thistle::Numerics::ArgumentDifferentException";
}

}  // namespace Thistle::Numerics
