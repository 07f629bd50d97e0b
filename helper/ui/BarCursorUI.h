// BarCursorUI: a marker placed along a bar by a ratio: at ratio 0 its anchored x (or y) is `_min`,
// at ratio 1 `_max`, moved there at once or at a speed.
#pragma once

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"

namespace Bramble::Helper::UI {

class BarCursorUI : public Engine::Component {
public:
    // "_horizontal", "_min", "_max".
    void Fields(Engine::Reflector& r) override;
    void Awake() override;
    void OnDestroy() override;

    // The editor fields, for cursors built in code.
    void SetRange(float min, float max, bool horizontal = true) {
        _min = min;
        _max = max;
        _horizontal = horizontal;
    }

    // Moves the marker to the ratio's place at `speed` units per second; GetRatio answers the new
    // ratio at once, while the marker is still on its way.
    void SetRatio(float newRatio, float speed);
    // Puts the marker at the ratio's place now; the other coordinate stays.
    void SetRatio(float newRatio);
    // The last ratio set.
    float GetRatio() const { return _ratio; }

private:
    float PlaceOf(float ratio) const { return _min + (_max - _min) * ratio; }
    Engine::RectTransform* Rect();

    bool _horizontal = true;
    float _min = 0;
    float _max = 0;
    Engine::Ref<Engine::RectTransform> _rectTransform;
    Engine::Tween _moveTween;
    float _ratio = 0;
};

}  // namespace Bramble::Helper::UI
