/*
 * Formats floats and vectors as short text, with every component passing through Number.
 */
#include "apps/sandbox/SandboxText.h"

#include <cmath>
#include <cstdio>

namespace Engine {

std::string SandboxText::Number(float v) {
    // Snaps tiny values to zero, so -0.0000003 prints as "0", not "-3e-07".
    if (std::fabs(v) < 5e-7f) v = 0.0f;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6g", double(v));
    return buf;
}

std::string SandboxText::Of(Vector2 v) {
    return "(" + Number(v.x) + ", " + Number(v.y) + ")";
}

std::string SandboxText::Of(Vector3 v) {
    return "(" + Number(v.x) + ", " + Number(v.y) + ", " + Number(v.z) + ")";
}

}  // namespace Engine
