#pragma once
// Light: the directional light of the scene (the sun): its colour and intensity; it shines along
// its transform's forward axis. The first enabled light is the one the lit shader uses.

#include "platform/math/Color.h"
#include "platform/scene/Component.h"

namespace Engine {

class Light : public Component {
public:
    // Editor-set fields, by the names scene files use.
    void Fields(Reflector& r) override;

    ~Light() override;

    // The light in use, or nullptr (then a default sun from above and behind the camera is used).
    static Light* Sun();

    Color GetColor() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    float Intensity() const { return intensity_; }
    void SetIntensity(float i) { intensity_ = i; }

    void OnEnable() override;
    void OnDisable() override;

private:
    Color color_ = Color::white();
    float intensity_ = 1.0f;
};

}  // namespace Engine
