/*
 * Chooses a field of view by walking the thresholds in order and stopping at the first one above
 * the screen's aspect ratio.
 */
#include "helper/world/CameraFovByScreenShape.h"

#include "platform/data/Reflector.h"
#include "platform/system/Screen.h"

namespace Bramble::Helper::World {

void CameraFOVAspectRatio::Fields(Engine::Reflector& r) {
    r.Field("_camera", _camera);
    r.Field("_fovs", _fovs);
    r.Field("_ratios", _ratios);
}

void CameraFOVAspectRatio::Awake() {
    Apply();
}

void CameraFOVAspectRatio::Apply() {
    Engine::Camera* camera = _camera.Get();
    if (!camera || _fovs.empty() || _fovs.size() != _ratios.size()) return;
    const float aspect = float(Engine::Screen::Width()) / float(Engine::Screen::Height());
    // The ratios need to ascend, as the first match wins. With ratios 0.5, 0.6 and fields 70, 60,
    // an aspect of 0.45 gives 70 and 0.55 gives 60.
    for (size_t i = 0; i < _ratios.size(); ++i) {
        if (aspect < _ratios[i]) {
            camera->SetFieldOfView(_fovs[i]);
            return;
        }
    }
    camera->SetFieldOfView(_fovs.back());
}

}  // namespace Bramble::Helper::World
