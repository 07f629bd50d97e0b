#include "platform/render/RenderSettings.h"

namespace Engine {

namespace {

// A clean, bright look: strong ambient so that no side goes dark, a soft warm sun for shape.
constexpr Color kAmbient{0.55f, 0.56f, 0.60f, 1.0f};
Color gAmbient = kAmbient;

}  // namespace

Color RenderSettings::AmbientLight() {
    return gAmbient;
}

void RenderSettings::SetAmbientLight(Color c) {
    gAmbient = c;
}

Vector3 RenderSettings::DefaultSunDirection() {
    return Vector3(0.35f, -0.8f, 0.5f).Normalized();
}

Color RenderSettings::DefaultSunColor() {
    return {0.55f, 0.53f, 0.50f, 1.0f};
}

void RenderSettings::Reset() {
    gAmbient = kAmbient;
}

}  // namespace Engine
