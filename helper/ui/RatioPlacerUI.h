// RatioPlacerUI: keeps its own image at the height of another image's fill (a marker riding the
// top of a vertical bar): anchored y = _maxHeight x fill + _offsetY, every frame.
#pragma once

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/ui/Image.h"

namespace Bramble::Helper::UI {

class RatioPlacerUI : public Engine::Component {
public:
    // "_targetImage", "_offsetY", "_maxHeight".
    void Fields(Engine::Reflector& r) override;
    void Awake() override;
    void Update() override;

    // Its own image opaque (true) or fully transparent (false).
    void SetImageActive(bool active);
    // The editor fields, for placers built in code.
    void SetTarget(Engine::Image* target, float maxHeight, float offsetY) {
        _targetImage = target;
        _maxHeight = maxHeight;
        _offsetY = offsetY;
    }

private:
    Engine::Ref<Engine::Image> _targetImage;
    float _offsetY = 0;
    float _maxHeight = 0;
    Engine::Ref<Engine::Image> _image;
};

}  // namespace Bramble::Helper::UI
