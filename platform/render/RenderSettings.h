#pragma once
// RenderSettings: the lighting shared by the whole picture: the ambient light that lifts the shadow
// side, and the sun used when the scene has no Light of its own.

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

namespace Engine {

class RenderSettings {
public:
    static Color AmbientLight();
    static void SetAmbientLight(Color c);
    // Direction the default sun shines along (world), and its colour.
    static Vector3 DefaultSunDirection();
    static Color DefaultSunColor();
    static void Reset();
};

}  // namespace Engine
