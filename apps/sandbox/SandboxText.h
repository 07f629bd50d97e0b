#pragma once
// SandboxText: the short number and vector text of the sandbox's printout ("(270, 480)").

#include <string>

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace Engine {

class SandboxText {
public:
    // Up to six significant digits, no trailing zeros, never "-0".
    static std::string Number(float v);
    static std::string Of(Vector2 v);
    static std::string Of(Vector3 v);
};

}  // namespace Engine
