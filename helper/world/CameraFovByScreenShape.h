#pragma once
// CameraFOVAspectRatio: when created, picks its camera's field of view from the screen's aspect
// ratio (width over height), so that narrow phones still see the whole track. The first threshold
// above the ratio gives the field of view; no threshold above it gives the last entry.

#include <vector>

#include "platform/core/Ref.h"
#include "platform/render/Camera.h"
#include "platform/scene/Component.h"

namespace Bramble::Helper::World {

class CameraFOVAspectRatio : public Engine::Component {
public:
    // "_camera", "_fovs" (degrees), "_ratios" (width over height), paired by index.
    void Fields(Engine::Reflector& r) override;

    void Setup(Engine::Camera* camera, std::vector<float> fovs, std::vector<float> ratios) {
        _camera = camera;
        _fovs = std::move(fovs);
        _ratios = std::move(ratios);
    }
    // Sets the field of view from the screen as it is now. Empty or mismatched lists, or no
    // camera, leave the camera as it is.
    void Apply();

    void Awake() override;

private:
    Engine::Ref<Engine::Camera> _camera;
    std::vector<float> _fovs;
    std::vector<float> _ratios;
};

}  // namespace Bramble::Helper::World
